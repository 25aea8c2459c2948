#pragma once

#include <vector>

// The sizes of the screen layout editor's form row and preview, from the page's size and the
// form's measures, in layout units. The preview takes the page's own width-to-height ratio, as high
// as the form allows and no wider than the room beside the form. A page without width or height
// gets an empty preview; no size is ever negative.
struct PreviewSizing {
  struct Measures {
    double pageWidth = 0;
    double pageHeight = 0;
    double formWidth = 0;
    // Heights of the form's children, in order.
    std::vector<double> formChildHeights;
    // The form's padding (also the space between its children), and the preview holder's.
    double formPaddingTop = 0;
    double formPaddingBottom = 0;
    double holderPaddingLeft = 0;
    double holderPaddingRight = 0;
  };

  static PreviewSizing Compute(const Measures& measures);

  double formRowHeight = 0;
  double previewWidth = 0;
  double previewHeight = 0;
};
