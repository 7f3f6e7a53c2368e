/*
 * Checks the Windows-1252 conversion both ways: accented letters, €, curly quotes and the dash
 * take one byte each and come back unchanged, a character with no byte becomes '?', and byte 0x80
 * reads as €.
 */
#include "foundations/Cp1252.h"

#include <gtest/gtest.h>

using namespace brelta;

TEST(Cp1252, RoundTripsItalianTextAndMarksUnmappableCharacters)
{
    const QString testo = QStringLiteral("Società è già però € “x” – ñ");
    const QByteArray b = Cp1252DaTesto(testo);
    EXPECT_EQ(b.size(), testo.size());
    EXPECT_EQ(static_cast<unsigned char>(b[6]), 0xE0);  // à
    EXPECT_EQ(TestoDaCp1252(b), testo);
    EXPECT_EQ(Cp1252DaTesto(QStringLiteral("Ж")), QByteArray("?"));
    EXPECT_EQ(TestoDaCp1252(QByteArray("\x80\x81", 2)), QString(QChar(0x20AC)) + QChar(0x81));
}
