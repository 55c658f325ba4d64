#pragma once
// The HUD's and menus' icons, drawn in code at start-up (no picture files): white shapes with soft edges
// on a clear ground, so an Image's colour tints them. Shades of grey inside a shape give it detail (the
// coin's rim) that the tint keeps.
#include <cstdint>
#include <span>
#include <string_view>

namespace hunt {

// Every icon by the sprite name an Image asks for: "disc", "ring", "coin", "padlock", "animal", "organ",
// "arrow_left", "arrow_right", "arrow_up", "arrow_down", "pause", "scope", "nightvision", "star",
// "close", "play", "check", the rating's "star_filled" and "star_empty" (an outline), and "lens" (a
// scope's surround: solid outside a circle, clear in it).
std::span<const std::string_view> IconNames();

// The "lens" icon's clear circle, as a share of half its side: the scope's glass effects fit it.
inline constexpr float kLensOpening = 0.97f;

// Paints icon `name` into a square of `size` x `size` RGBA pixels at `rgba` (rows `stride` bytes apart),
// overwriting it [size >= 8; returns false, leaving the pixels, for a name that is no icon].
bool PaintIcon(std::string_view name, std::uint8_t* rgba, int stride, int size);

}  // namespace hunt
