#include "game/data/RefBase.h"

#include <cmath>

#include "game/core/Log.h"
#include "game/core/NetFormat.h"

namespace game {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

void RefBase::LoadByLine(const TableRow& value, std::int32_t lineNo) {
  lineValue_ = &value;
  line = lineNo;
}

const std::string* RefBase::Cell(std::string_view key) const {
  if (lineValue_) {
    if (auto it = lineValue_->find(key); it != lineValue_->end()) return &it->second;
  }
  LogCellError(key, "");
  return nullptr;
}

void RefBase::LogCellError(std::string_view key, std::string_view text) const {
  Log::Error("表\"{}\"：第{}行第{}列数据填写错误: {}", TypeName(), line, key, text);
}

void RefBase::LogEnumError(std::string_view key, std::string_view typeName, std::string_view text) {
  Log::Error("字段名{}:填写错误 {}枚举不存在{}这个值, 将返回一个默认值", key, typeName, text);
}

std::int32_t RefBase::GetInt(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) return 0;
  const std::optional<std::int64_t> value = netfmt::ParseInt64(*cell);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return 0;
  return static_cast<std::int32_t>(*value);
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell) return 0.0f;
  const std::optional<double> value = netfmt::ParseDouble(*cell);
  if (!value) return 0.0f;
  // Past the float range the runtime refuses the number; it reads as 0 like
  // any other number that does not parse.
  if (std::isfinite(*value) && std::fabs(*value) >= 0x1.ffffffp127) return 0.0f;
  return static_cast<float>(*value);
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell || cell->empty()) return false;
  if (EqualsIgnoringCase(*cell, "true")) return true;
  if (!EqualsIgnoringCase(*cell, "false")) LogCellError(key, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = Cell(key);
  return cell ? *cell : std::string();
}

}  // namespace game
