#pragma once

#include <optional>

#include <QPainterPath>
#include <QRawFont>

struct hb_font_t;

// Unhinted glyph outlines of a raw font, drawn by HarfBuzz from the font's own tables (which Qt
// hands over, so no font file is needed). Qt's outlines are built at the font's units per em,
// where the font's hinting programs run on every glyph and change nothing worth having; HarfBuzz
// reads the same points in a fraction of the time, TrueType, CFF and variable fonts alike.
// Neither copied nor moved. UI thread only.
class FontOutlines {
 public:
  explicit FontOutlines(const QRawFont& font);
  ~FontOutlines();
  FontOutlines(const FontOutlines&) = delete;
  FontOutlines& operator=(const FontOutlines&) = delete;

  // The glyph's outline at a size of one pixel per em: origin on the baseline, y downwards,
  // non-zero winding as the font is drawn. An empty path for a blank glyph (space).
  // std::nullopt for a glyph index the font does not have, or a face that Qt would embolden or
  // slant itself (see MatchesStyle): the caller then asks Qt.
  std::optional<QPainterPath> UnitOutline(quint32 glyph) const;

  // False when the face does not itself carry the asked weight or slant, so that Qt makes it.
  bool MatchesStyle() const { return matchesStyle_; }

 private:
  hb_font_t* font_ = nullptr;
  unsigned glyphCount_ = 0;
  double unitsPerEm_ = 1;
  bool matchesStyle_ = false;
};
