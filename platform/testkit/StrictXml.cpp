/*
 * Pulls every token until the end or the first error, which is reported with the line the reader
 * had reached.
 */
#include "platform/testkit/StrictXml.h"

#include <QByteArray>
#include <QXmlStreamReader>

std::string StrictXmlError(const std::string& document) {
  QXmlStreamReader reader{QByteArray::fromStdString(document)};
  while (!reader.atEnd()) reader.readNext();
  if (!reader.hasError()) return {};
  return reader.errorString().toStdString() + " (line " + std::to_string(reader.lineNumber()) + ")";
}
