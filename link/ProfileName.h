#pragma once

#include <string_view>

// Whether a profile name names nothing: empty, or only white space (the Unicode White_Space
// characters: spaces of every width, tabs, line breaks) in UTF-8. Such a name shows as an
// unlabelled choice, so the profile store and the pages refuse it. Bytes that start no UTF-8
// sequence count as something named.
bool IsBlankProfileName(std::string_view name);
