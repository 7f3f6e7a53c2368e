#pragma once
// Text files of the program (settings file, exports, exchange files) are Windows-1252
// with CR LF line ends, as the clubs' spreadsheet programs expect.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace brelta {

// Characters with no Windows-1252 code become "?".
QByteArray Cp1252DaTesto(const QString& testo);
// The five codes Windows-1252 leaves unassigned are kept as the C1 control of the same value.
QString TestoDaCp1252(const QByteArray& byte);
// The same into out, which has room for one character a byte; returns the end of the text.
QChar* DecodificaCp1252(QByteArrayView byte, QChar* out);

} // namespace brelta
