#include "platform/drawing/FontOutlines.h"

#include <hb.h>

#include <QByteArray>
#include <QFont>

namespace {

// Weights from which a face counts as bold, as Qt picks faces.
constexpr float kBoldWeightClass = 600;

// HarfBuzz asks for one table at a time; each is copied once out of Qt's font and kept by the face.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  if (tag == 0) return nullptr;  // the whole font file, which Qt does not expose
  const auto* font = static_cast<const QRawFont*>(userData);
  char name[4];
  hb_tag_to_string(tag, name);
  auto* table = new QByteArray(font->fontTable(name));
  if (table->isEmpty()) {
    delete table;
    return nullptr;
  }
  return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()),
                        HB_MEMORY_MODE_READONLY, table,
                        [](void* data) { delete static_cast<QByteArray*>(data); });
}

struct Drawing {
  QPainterPath* path;
  double scale;
};

hb_draw_funcs_t* PathDrawing() {
  static hb_draw_funcs_t* funcs = [] {
    hb_draw_funcs_t* f = hb_draw_funcs_create();
    // HarfBuzz's y runs upwards, the canvas's downwards.
    hb_draw_funcs_set_move_to_func(
        f,
        [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
          auto* d = static_cast<Drawing*>(data);
          d->path->moveTo(x * d->scale, -y * d->scale);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(
        f,
        [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
          auto* d = static_cast<Drawing*>(data);
          d->path->lineTo(x * d->scale, -y * d->scale);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(
        f,
        [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y,
           void*) {
          auto* d = static_cast<Drawing*>(data);
          d->path->quadTo(cx * d->scale, -cy * d->scale, x * d->scale, -y * d->scale);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(
        f,
        [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x,
           float c2y, float x, float y, void*) {
          auto* d = static_cast<Drawing*>(data);
          d->path->cubicTo(c1x * d->scale, -c1y * d->scale, c2x * d->scale, -c2y * d->scale,
                           x * d->scale, -y * d->scale);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(
        f,
        [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) {
          static_cast<Drawing*>(data)->path->closeSubpath();
        },
        nullptr, nullptr);
    hb_draw_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

}  // namespace

FontOutlines::FontOutlines(const QRawFont& font) {
  if (!font.isValid()) return;
  // The face reads its tables lazily, so it keeps its own copy of the raw font to read them from.
  auto* source = new QRawFont(font);
  hb_face_t* face = hb_face_create_for_tables(
      ReferenceTable, source, [](void* data) { delete static_cast<QRawFont*>(data); });
  glyphCount_ = hb_face_get_glyph_count(face);
  const unsigned upem = hb_face_get_upem(face);
  unitsPerEm_ = upem > 0 ? upem : 1;
  font_ = hb_font_create(face);
  hb_face_destroy(face);  // the font holds it
  hb_font_set_scale(font_, static_cast<int>(unitsPerEm_), static_cast<int>(unitsPerEm_));

  const bool boldFace = hb_style_get_value(font_, HB_STYLE_TAG_WEIGHT) >= kBoldWeightClass;
  // The italic flag of the face's OS/2 or head table; slanted faces (obliques) set it too.
  const bool slantedFace = hb_style_get_value(font_, HB_STYLE_TAG_ITALIC) > 0;
  const bool bold = font.weight() >= QFont::DemiBold;
  const bool italic = font.style() != QFont::StyleNormal;
  matchesStyle_ = (!bold || boldFace) && (!italic || slantedFace);
}

FontOutlines::~FontOutlines() {
  if (font_) hb_font_destroy(font_);
}

std::optional<QPainterPath> FontOutlines::UnitOutline(quint32 glyph) const {
  if (!font_ || !matchesStyle_ || glyph >= glyphCount_) return std::nullopt;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  Drawing drawing{&path, 1 / unitsPerEm_};
  hb_font_get_glyph_shape(font_, glyph, PathDrawing(), &drawing);
  return path;
}
