#pragma once
// The size, in twips, of every work window (builder, viewer, wizard, browser): they take turns
// in one place under the toolbar.

namespace saporel::ui {

inline constexpr double WorkWindowWidth = 10755;
inline constexpr double WorkWindowHeight = 7740;

} // namespace saporel::ui
