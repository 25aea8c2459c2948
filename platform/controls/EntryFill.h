#pragma once

class QLineEdit;
class QString;

// The text a page filled an entry with, so that "edited" means the text now differs from it,
// however it changed: typed, pasted, undone, or set through the accessibility interface (dictation
// and voice control set the text as code does and leave QLineEdit::isModified() false). A page
// fills through Fill every entry whose Save asks Edited. UI thread only.
namespace EntryFill {

// Sets the entry's text and remembers it as the filled text. Text the entry holds already is only
// remembered: set again, it would reach readers as the whole text deleted and inserted.
void Fill(QLineEdit& entry, const QString& text);
// Whether the entry's text differs from the text last filled ("" when it was never filled).
bool Edited(const QLineEdit& entry);

}  // namespace EntryFill
