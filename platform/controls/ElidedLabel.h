#pragma once

#include <QLabel>

// A one-line label that gives way: as narrow as an ellipsis at least, it shows as much of its
// text as its width allows and ends what does not fit with "…". Its text (and so what assistive
// tools read) stays whole. Rich text and word wrap are not for it.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // What is drawn: the text, unless a subclass draws more around it.
  virtual QString ShownText() const { return text(); }
};
