/*
 * Finds font files and makes copies of a font under another family name. Renamed looks up the
 * "name" entry in the font's table directory, has NameTable build a replacement, appends that to a
 * copy and redirects the entry to it. The old table's bytes stay where they were, so no other
 * table moves and the other offsets remain valid.
 */
#include "platform/testkit/TestFonts.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QStringList>
#include <QtEndian>

#include <array>
#include <utility>

namespace {

quint32 U16(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint16>(bytes.constData() + at);
}

void Put16(QByteArray& bytes, quint32 value) {
  char field[2];
  qToBigEndian<quint16>(static_cast<quint16>(value), field);
  bytes.append(field, 2);
}

void Set32(QByteArray& bytes, qsizetype at, quint32 value) {
  qToBigEndian<quint32>(value, bytes.data() + at);
}

// A 'name' table of format 0 with one Windows (Unicode BMP, English) record per name.
QByteArray NameTable(const std::array<std::pair<quint32, QString>, 4>& names) {
  QByteArray records;
  QByteArray strings;
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    for (const QChar c : text) Put16(utf16, c.unicode());
    // The string's offset is taken before its bytes are added: for the family "Test" the first
    // record has length 8 and offset 0, and "Regular" follows with length 14 and offset 8.
    for (const quint32 field : {3u, 1u, 0x409u, id, quint32(utf16.size()), quint32(strings.size())})
      Put16(records, field);
    strings += utf16;
  }
  QByteArray table;
  Put16(table, 0);
  Put16(table, names.size());
  // The strings start after the 6-byte header and four records of 12 bytes, at 54.
  Put16(table, 6 + records.size());
  return table + records + strings;
}

}  // namespace

namespace TestFonts {

QString FindFile(const QString& fileName) {
  QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
  folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
  // The first match wins, with Qt's own font folders searched before the two fixed ones.
  for (const QString& folder : folders) {
    QDirIterator found(folder, {fileName}, QDir::Files, QDirIterator::Subdirectories);
    if (found.hasNext()) return found.next();
  }
  return {};
}

QByteArray Renamed(const QByteArray& font, const QString& family) {
  constexpr qsizetype RecordSize = 16;
  if (font.size() < 12) return {};
  const qsizetype tables = U16(font, 4);
  // Ten tables need at least 172 bytes; a shorter file gives an empty result before any record is
  // read.
  if (font.size() < 12 + tables * RecordSize) return {};
  for (qsizetype i = 0; i < tables; ++i) {
    const qsizetype record = 12 + i * RecordSize;
    if (font.mid(record, 4) != "name") continue;
    QString postScript = family;
    postScript.remove(u' ');
    // The ids ascend because the format wants its records sorted.
    QByteArray table =
        NameTable({{{1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}}});
    // The new table goes at the end, on a four-byte boundary, and the directory points to it.
    QByteArray renamed = font;
    // A size of 1001 gets 3 zero bytes, a size of 1000 gets none.
    renamed.append((4 - renamed.size() % 4) % 4, '\0');
    const auto offset = static_cast<quint32>(renamed.size());
    // The length is taken before padding, as the directory holds the table's real size, while the
    // checksum adds up whole 32-bit words and needs the zeros.
    const auto length = static_cast<quint32>(table.size());
    table.append((4 - table.size() % 4) % 4, '\0');
    quint32 checksum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4)
      checksum += qFromBigEndian<quint32>(table.constData() + at);
    renamed += table;
    Set32(renamed, record + 4, checksum);
    Set32(renamed, record + 8, offset);
    Set32(renamed, record + 12, length);
    return renamed;
  }
  return {};
}

}  // namespace TestFonts
