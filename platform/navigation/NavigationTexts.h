#pragma once

// Object names and texts of the navigation bar and the dialogs. Pages name their controls in their
// own subsystem's texts header.

// The navigation bar of a page: its title, and the button that opens the secondary items.
inline constexpr char NavigationBarObjectName[] = "navigationBar";
inline constexpr char NavigationTitleObjectName[] = "navigationTitle";
inline constexpr char OverflowButtonObjectName[] = "overflowButton";
inline constexpr char OverflowButtonText[] = "\u22EE";
// The overflow button shows only a symbol; this is what it is called.
inline constexpr char OverflowButtonAccessibleName[] = "More";

// A dialog's buttons show the caller's texts; each is named this prefix and its index in
// DialogRequest::buttons (see DialogButtonObjectName).
inline constexpr char DialogButtonObjectNamePrefix[] = "dialogButton";
