#include "platform/controls/EntryFill.h"

#include <QLineEdit>
#include <QString>
#include <QVariant>

namespace {

// Kept on the entry itself, so that it lives and goes with it.
constexpr char kFilledProperty[] = "filledText";

}  // namespace

namespace EntryFill {

void Fill(QLineEdit& entry, const QString& text) {
  // Remembered first: a handler of textChanged already sees the new text as filled.
  entry.setProperty(kFilledProperty, text);
  if (entry.text() != text) entry.setText(text);
}

bool Edited(const QLineEdit& entry) {
  return entry.text() != entry.property(kFilledProperty).toString();
}

}  // namespace EntryFill
