#pragma once

#include <map>
#include <memory>
#include <string>

namespace tessarin {

// A shared integer value; booleans are 0 (false) or anything else (true).
struct TInt {
  int value = 0;
  static std::shared_ptr<TInt> Create(int value);
};

// One registered setting.
struct TOption {
  std::string name;
  std::string description;
  std::shared_ptr<TInt> obj;
  int kind = 0;
  static TOption Create(std::string name, std::string description, std::shared_ptr<TInt> obj, int kind);
};

// The registry of named, typed settings. Registering a name again replaces it.
class TOptions {
 public:
  static constexpr int OBOOL = 1;
  static constexpr int OINT = 2;

  // Register a setting; the returned object is the one the registry reads and writes.
  std::shared_ptr<TInt> NewBoolOpt(int value, const std::string& name, const std::string& description);
  std::shared_ptr<TInt> NewIntOpt(int value, const std::string& name, const std::string& description);

  // Read or write a registered setting; an unknown name throws std::logic_error.
  int GetInt(const std::string& name) const;
  int GetBool(const std::string& name) const;
  void SetInt(const std::string& name, int value);
  void SetBool(const std::string& name, int value);

  const std::map<std::string, TOption>& Map() const { return map_; }

 private:
  std::shared_ptr<TInt> Register(int value, const std::string& name, const std::string& description, int kind);
  TInt& Find(const std::string& name) const;

  std::map<std::string, TOption> map_;
};

}  // namespace tessarin
