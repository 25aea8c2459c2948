#pragma once

#include <optional>

#include <QByteArray>
#include <QPainterPath>
#include <QRawFont>

#include "platform/TrueTypeGlyphReader.h"

// Glyph outlines read from a TrueType font's own tables, without running its hinting programs:
// Qt's outlines are built at the font's units per em, where the font's programs run on every
// glyph and change nothing worth having. Made once per typeface and kept; neither copied nor
// moved, as the reader views the tables it keeps. UI thread only.
class TrueTypeOutlines {
 public:
  struct Tables {
    QByteArray head;
    QByteArray maxp;
    QByteArray loca;
    QByteArray glyf;
    QByteArray os2;         // only for the style check
    bool variable = false;  // the font has a gvar table
  };

  // Copies what it needs of `font`'s tables (head, maxp, loca, glyf; OS/2 for the style check).
  // The style asked is the raw font's own: bold from DemiBold up, a slant for any style but
  // normal.
  explicit TrueTypeOutlines(const QRawFont& font);
  // The same from the tables themselves and the style asked.
  TrueTypeOutlines(Tables tables, bool bold, bool italic);
  TrueTypeOutlines(const TrueTypeOutlines&) = delete;
  TrueTypeOutlines& operator=(const TrueTypeOutlines&) = delete;

  // The glyph's outline at a size of one pixel per em: origin on the baseline, y downwards,
  // quadratic segments, non-zero winding as the font is drawn. An empty path for a blank glyph
  // (space). std::nullopt when this reader cannot give the outline Qt would draw, and the caller
  // then asks Qt: no glyf table (CFF fonts), a variable font, a glyph index out of range,
  // malformed or truncated data, a composite that places components by matching points or nests
  // them too deep, or a face that Qt would embolden or slant itself (see MatchesStyle).
  std::optional<QPainterPath> UnitOutline(quint32 glyph) const;

  // False when the face does not itself carry the asked weight or slant, so that Qt makes it.
  bool MatchesStyle() const { return matchesStyle_; }

 private:
  const Tables tables_;
  const TrueTypeGlyphReader reader_;
  const bool matchesStyle_;
};
