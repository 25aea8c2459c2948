#pragma once

#include <QScrollArea>

// The scroll area that holds a page's controls: no Tab stop of its own (the focus goes straight
// to its controls), and it scrolls whichever of them takes the focus, by any means, into sight.
// Its content takes the area's width and grows as its layout asks. UI thread only.
class PageScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit PageScrollArea(QWidget* parent = nullptr);
  // Ends the focus watch first: the controls it holds drop their focus while QWidget's destructor
  // deletes them, when this is no longer a PageScrollArea.
  ~PageScrollArea() override;

 private:
  void Follow(QWidget* focus);

  QMetaObject::Connection focusWatch_;
};
