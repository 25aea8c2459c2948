#pragma once

// Texts of the platform's own controls. Pages name their controls in their own subsystem's texts
// header.

// How assistive tools describe a colour that a control shows: its red, green and blue levels,
// 0 to 255, as the colour picker shows them.
inline constexpr char ColorDescriptionPattern[] = "Red %1, Green %2, Blue %3";
