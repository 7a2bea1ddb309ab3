#include "files/project_record.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <exception>
#include <istream>
#include <optional>
#include <vector>
#include <ostream>

#include "files/binary_io.h"
#include "files/entry_marks_text.h"
#include "files/file_error.h"
#include "files/name_rules.h"
#include "platform/image_io.h"
#include "support/latin1.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;
constexpr int kMaxColour = 255;

// Fields 1 to 12 of a record, in file order.
struct TRecordFields {
  int kind = 0;
  std::string file;
  double lastMod = 0;
  std::string name;
  int w = 0, h = 0, x = 0, y = 0, charW = 0;
  int red = 0, green = 0, blue = 0;
};

// The fields after the kind, which the caller has read.
TRecordFields ReadFields(TStreamReader& reader, int kind) {
  TRecordFields fields;
  fields.kind = kind;
  fields.file = reader.ReadText();
  fields.lastMod = reader.ReadDouble();
  fields.name = reader.ReadText();
  for (int* value :
       {&fields.w, &fields.h, &fields.x, &fields.y, &fields.charW, &fields.red, &fields.green, &fields.blue}) {
    *value = reader.ReadInt();
  }
  return fields;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool ColourInRange(const TRecordFields& fields) {
  return InRange(fields.red, 0, kMaxColour) && InRange(fields.green, 0, kMaxColour) &&
         InRange(fields.blue, 0, kMaxColour);
}

RectPtr CreateSpacer(TSheet& sheet, const TRecordFields& fields) {
  const bool sane = InRange(fields.w, 0, kMaxImageSide) && InRange(fields.h, 0, kMaxImageSide) && ColourInRange(fields);
  RectPtr entry = sane ? sheet.Create(fields.name, fields.w, fields.h, -10, -10) : nullptr;
  if (!entry) {
    throw TFileError("Can't create next rect: the spacer " + ShownText(fields.name) +
                     " has a size or colour out of range");
  }
  entry->DoColor(fields.red, fields.green, fields.blue);
  return entry;
}

RectPtr CreateImageEntry(TSheet& sheet, const TRecordFields& fields, ImagePtr picture) {
  RectPtr entry = picture ? sheet.CreateFromImage(std::move(picture), fields.name, fields.charW) : nullptr;
  if (!entry) {
    throw TFileError("Can't create next rect from image: the picture of " + ShownText(fields.name) +
                     " is no readable PNG");
  }
  entry->file = fields.file;
  entry->lastMod = fields.lastMod;
  // The colour shows only while the picture is not drawn, but it is kept as
  // read, so that saving an unchanged project writes the bytes it was read from.
  if (ColourInRange(fields)) entry->DoColor(fields.red, fields.green, fields.blue);
  return entry;
}

bool CanLink(const RectPtr& root, const RectPtr& frame) {
  return frame != root && !root->Parent() && !frame->Parent() && frame->aList.Empty();
}

}  // namespace

bool SaveRecord(const TRect& entry, std::ostream& out, const std::string& projectFile) {
  const int kind = entry.img ? entry.Status() : TRect::RECT;
  WriteInt(out, kind);
  WriteText(out, FileForProject(entry.file, projectFile));
  WriteDouble(out, entry.lastMod);
  WriteText(out, entry.name);
  const auto truncated = [](float component) { return static_cast<int32_t>(component); };
  for (int32_t value : {entry.w, entry.h, entry.x, entry.y, entry.charW, truncated(entry.color.r),
                        truncated(entry.color.g), truncated(entry.color.b)}) {
    WriteInt(out, value);
  }
  if (kind == TRect::ANIMFRAME) {
    const RectPtr root = entry.Parent();
    WriteText(out, root->name);
    WriteInt(out, root->aList.IndexWhere([&entry](const RectPtr& frame) { return frame.get() == &entry; }));
  }
  const bool encoded = !entry.img || WritePng(entry.img->Lock(), out, kPngLevel);
  return encoded && out.good();
}

namespace {

constexpr std::string_view kEffectsKey = "effects=";

std::string EffectsLines(const std::vector<RectPtr>& entries) {
  std::string lines;
  int index = 0;
  for (const auto& entry : entries) {
    if (entry->img && entry->CarriesEffects()) lines += std::string(kEffectsKey) + std::to_string(index) + "\n";
    ++index;
  }
  return lines + EntryMarksLines(entries);
}

// The indices that a settings text's "effects=" lines name.
std::vector<size_t> EffectsIndices(const std::string& text) {
  std::vector<size_t> indices;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kEffectsKey)) continue;
    size_t index = 0;
    const char* first = line.data() + kEffectsKey.size();
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, index);
    if (error == std::errc() && end == last) indices.push_back(index);
  }
  return indices;
}

}  // namespace

bool NeedsSettingsRecord(const std::vector<RectPtr>& entries) {
  return AnyEntryMarks(entries) || std::any_of(entries.begin(), entries.end(), [](const RectPtr& entry) {
           return entry->img && entry->CarriesEffects();
         });
}

bool SaveSettingsRecord(const TExportSettings& settings, const std::vector<RectPtr>& entries, std::ostream& out) {
  WriteInt(out, kSettingsKind);
  // The text is written byte for byte, so that paths of any characters come back exactly.
  WriteText(out, FromLatin1(SettingsText(settings) + EffectsLines(entries)));
  return out.good();
}

struct TProjectReader::TRawRecord {
  TRecordFields fields;
  std::optional<std::string> settings;  // the settings record's text
  std::string rootName;
  int frameIndex = 0;
  std::optional<PngFile> png;  // image kinds; nothing when the bytes are no PNG
};

namespace {

// Records whose pictures are decoded together: enough to keep every core busy,
// few enough that their encoded bytes cost little memory.
constexpr size_t kBatchRecords = 64;

// Reads the records of one batch; reading stops after a record whose PNG
// cannot be read, since the position is lost. A record that is cut off or
// refused is left in error for its turn, after the records before it.
std::vector<TProjectReader::TRawRecord> ReadBatch(TStreamReader& reader, std::exception_ptr& error) {
  std::vector<TProjectReader::TRawRecord> batch;
  try {
    while (batch.size() < kBatchRecords && !reader.AtEnd()) {
      TProjectReader::TRawRecord record;
      const int kind = reader.ReadInt();
      if (kind == kSettingsKind) {
        record.settings = ToLatin1(reader.ReadText());
        batch.push_back(std::move(record));
        continue;
      }
      record.fields = ReadFields(reader, kind);
      if (record.fields.kind == TRect::ANIMFRAME) {
        record.rootName = reader.ReadText();
        record.frameIndex = reader.ReadInt();
        if (record.frameIndex < 0) throw TFileError("Negative frame index");
      }
      if (record.fields.kind != TRect::RECT) record.png = reader.ReadPng();
      const bool positionLost = record.fields.kind != TRect::RECT && !record.png;
      batch.push_back(std::move(record));
      if (positionLost) break;
    }
  } catch (...) {
    error = std::current_exception();
  }
  return batch;
}

}  // namespace

namespace {

TExportSettings ParsedSettings(const std::string& text) {
  std::string error;
  std::optional<TExportSettings> settings = ParseSettingsText(text, error);
  if (!settings) throw TFileError(error);
  return *settings;
}

}  // namespace

void TProjectReader::Add(const TRawRecord& record, ImagePtr picture) {
  if (record.settings) {
    settings_ = ParsedSettings(*record.settings);
    for (size_t index : EffectsIndices(*record.settings)) {
      if (index < entries_.size()) entries_[index]->savedEffects = entries_[index]->img != nullptr;
    }
    ApplyEntryMarksLines(*record.settings, entries_);
    return;
  }
  const TRecordFields& fields = record.fields;
  RectPtr entry = fields.kind == TRect::RECT ? CreateSpacer(sheet_, fields)
                                             : CreateImageEntry(sheet_, fields, std::move(picture));
  // The place is kept as read: the next pack moves every entry it places, and
  // one it cannot place keeps its last place, as it does between saves, so an
  // unchanged project saves as the bytes it was read from.
  entry->x = fields.x;
  entry->y = fields.y;
  if (fields.kind == TRect::ANIMFRAME) frameTable_[record.rootName][record.frameIndex] = fields.name;
  entryBySavedName_.try_emplace(fields.name, entry);
  entries_.push_back(entry);
}

void TProjectReader::ReadAll(std::istream& in) {
  TStreamReader reader(in);
  std::exception_ptr error;
  while (!error && !reader.AtEnd()) {
    const std::vector<TRawRecord> batch = ReadBatch(reader, error);
    // Threads pay only for pictures; a batch of spacers is added on this one.
    const bool pictures =
        std::any_of(batch.begin(), batch.end(), [](const TRawRecord& record) { return record.png.has_value(); });
    ProduceInOrder(
        batch.size(),
        [&batch](size_t i) { return batch[i].png ? DecodePngImage(*batch[i].png) : nullptr; },
        [&](size_t i, ImagePtr picture) {
          Add(batch[i], std::move(picture));
          return true;
        },
        pictures ? 0 : 1);
  }
  if (error) std::rethrow_exception(error);
}

std::optional<TExportSettings> TProjectReader::PeekSettings(std::istream& in) {
  TStreamReader reader(in);
  std::exception_ptr error;
  std::optional<TExportSettings> settings;
  while (!error && !reader.AtEnd()) {
    for (const TRawRecord& record : ReadBatch(reader, error)) {
      if (record.settings) settings = ParsedSettings(*record.settings);
    }
  }
  if (error) std::rethrow_exception(error);
  return settings;
}

void TProjectReader::LinkFrames() const {
  const auto saved = [this](const std::string& name) {
    const auto found = entryBySavedName_.find(name);
    return found == entryBySavedName_.end() ? nullptr : found->second;
  };
  for (const auto& [rootName, frames] : frameTable_) {
    const RectPtr root = saved(rootName);
    if (!root) continue;
    for (const auto& [index, frameName] : frames) {
      const RectPtr frame = saved(frameName);
      if (frame && CanLink(root, frame)) TSheet::LinkFrame(root, frame);
    }
  }
}

}  // namespace tessarin
