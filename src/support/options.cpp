/*
 * Keeps settings as shared TInt cells in a map keyed by name. NewBoolOpt and NewIntOpt both go
 * through Register, and every getter and setter goes through Find, so bool and int settings are
 * stored and read the same way and their kind is only recorded, never checked.
 */
#include "support/options.h"

#include <stdexcept>

namespace tessarin {

std::shared_ptr<TInt> TInt::Create(int value) {
  auto result = std::make_shared<TInt>();
  result->value = value;
  return result;
}

TOption TOption::Create(std::string name, std::string description, std::shared_ptr<TInt> obj, int kind) {
  return TOption{std::move(name), std::move(description), std::move(obj), kind};
}

std::shared_ptr<TInt> TOptions::Register(int value, const std::string& name, const std::string& description,
                                         int kind) {
  auto obj = TInt::Create(value);
  // insert_or_assign replaces a setting registered earlier under the same name; an object handed
  // out for it before stays alive but is no longer the one the registry reads and writes.
  map_.insert_or_assign(name, TOption::Create(name, description, obj, kind));
  return obj;
}

std::shared_ptr<TInt> TOptions::NewBoolOpt(int value, const std::string& name, const std::string& description) {
  return Register(value, name, description, OBOOL);
}

std::shared_ptr<TInt> TOptions::NewIntOpt(int value, const std::string& name, const std::string& description) {
  return Register(value, name, description, OINT);
}

TInt& TOptions::Find(const std::string& name) const {
  auto it = map_.find(name);
  if (it == map_.end()) throw std::logic_error("setting not registered: " + name);
  return *it->second.obj;
}

int TOptions::GetInt(const std::string& name) const { return Find(name).value; }
int TOptions::GetBool(const std::string& name) const { return Find(name).value; }
void TOptions::SetInt(const std::string& name, int value) { Find(name).value = value; }
void TOptions::SetBool(const std::string& name, int value) { Find(name).value = value; }

}  // namespace tessarin
