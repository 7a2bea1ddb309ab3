#pragma once

// One pixel of each format read and written as ARGB, with the format known at
// compile time, so that loops over rows dispatch on the formats once a row.

#include <cstdint>
#include <type_traits>

#include "platform/pixmap.h"

namespace tessarin {

template <PixelFormat F>
using FormatTag = std::integral_constant<PixelFormat, F>;

// Calls fn(FormatTag<format>{}) with the format as a compile-time constant.
template <typename Fn>
decltype(auto) WithFormat(PixelFormat format, Fn&& fn) {
  switch (format) {
    case PixelFormat::Grey8: return fn(FormatTag<PixelFormat::Grey8>{});
    case PixelFormat::Alpha8: return fn(FormatTag<PixelFormat::Alpha8>{});
    case PixelFormat::BGR888: return fn(FormatTag<PixelFormat::BGR888>{});
    case PixelFormat::RGB888: return fn(FormatTag<PixelFormat::RGB888>{});
    case PixelFormat::BGRA8888: return fn(FormatTag<PixelFormat::BGRA8888>{});
    case PixelFormat::RGBA8888: break;
  }
  return fn(FormatTag<PixelFormat::RGBA8888>{});
}

// The pixel at p as ARGB, by the rules of TPixmap::ReadPixel.
template <PixelFormat F>
uint32_t ReadAs(const uint8_t* p) {
  if constexpr (F == PixelFormat::Grey8) return Argb(255, p[0], p[0], p[0]);
  if constexpr (F == PixelFormat::Alpha8) return Argb(p[0], 255, 255, 255);
  if constexpr (F == PixelFormat::BGR888) return Argb(255, p[2], p[1], p[0]);
  if constexpr (F == PixelFormat::RGB888) return Argb(255, p[0], p[1], p[2]);
  if constexpr (F == PixelFormat::BGRA8888) return Argb(p[3], p[2], p[1], p[0]);
  if constexpr (F == PixelFormat::RGBA8888) return Argb(p[3], p[0], p[1], p[2]);
}

// Stores an ARGB pixel at p, by the rules of TPixmap::WritePixel.
template <PixelFormat F>
void WriteAs(uint8_t* p, uint32_t argb) {
  const auto a = static_cast<uint8_t>(AlphaOf(argb));
  const auto r = static_cast<uint8_t>(RedOf(argb));
  const auto g = static_cast<uint8_t>(GreenOf(argb));
  const auto b = static_cast<uint8_t>(BlueOf(argb));
  if constexpr (F == PixelFormat::Grey8) p[0] = static_cast<uint8_t>((r + g + b) / 3);
  if constexpr (F == PixelFormat::Alpha8) p[0] = a;
  if constexpr (F == PixelFormat::BGR888) p[0] = b, p[1] = g, p[2] = r;
  if constexpr (F == PixelFormat::RGB888) p[0] = r, p[1] = g, p[2] = b;
  if constexpr (F == PixelFormat::BGRA8888) p[0] = b, p[1] = g, p[2] = r, p[3] = a;
  if constexpr (F == PixelFormat::RGBA8888) p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// Converts count pixels from a row in one format to a row in another.
void ConvertRow(const uint8_t* from, PixelFormat fromFormat, uint8_t* to, PixelFormat toFormat, int count);

}  // namespace tessarin
