#pragma once

#include <array>
#include <string_view>

// The kinds of data source, in value order. Only the protocol kind is ever built; the `type`
// attribute of a source element and DataSource::SourceType hold the value.
enum class SourceKind { Protocol = 0 };

// The value of the protocol kind as the `type` attribute and DataSource::SourceType hold it.
inline constexpr int ProtocolKind = static_cast<int>(SourceKind::Protocol);

// Member names in value order, for the source editor's kind picker.
inline constexpr std::array<std::string_view, 1> SourceKindNames = {"Protocol"};
