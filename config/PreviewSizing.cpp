/*
 * Sums the form's height, then fits a preview of the page's ratio into it, limited by the room
 * beside the form.
 */
#include "config/PreviewSizing.h"

#include <algorithm>

PreviewSizing PreviewSizing::Compute(const Measures& m) {
  PreviewSizing sizing;
  double formHeight = 0;
  for (double height : m.formChildHeights) formHeight += height + m.formPaddingBottom;
  // Padding counts only between children: heights 20 and 30 with padding 10 give 60.
  if (!m.formChildHeights.empty()) formHeight -= m.formPaddingBottom;
  sizing.formRowHeight = std::max(0.0, formHeight);
  if (m.pageWidth <= 0 || m.pageHeight <= 0) return sizing;

  double previewHeight = std::max(0.0, formHeight - m.formPaddingBottom - m.formPaddingTop);
  const double availableWidth =
      std::max(0.0, m.pageWidth - m.formWidth - m.holderPaddingRight - m.holderPaddingLeft);
  double previewWidth = previewHeight * m.pageWidth / m.pageHeight;
  // For a 400 by 200 page, a 200 by 100 preview with 150 available becomes 150 by 75.
  if (previewWidth > availableWidth) {
    previewWidth = availableWidth;
    previewHeight = availableWidth * m.pageHeight / m.pageWidth;
  }
  sizing.previewWidth = previewWidth;
  sizing.previewHeight = previewHeight;
  return sizing;
}
