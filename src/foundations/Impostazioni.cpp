/*
 * Reads and writes the catalogued keys in Proc().FileIni through LeggiIni and ScriviIni, adding
 * each key's default on read. Also builds the data-folder table once on first use, and encodes
 * protected values: CodificaValoreProtetto on write and DecodificaValoreProtetto on read, as the
 * mail-password pair at the end uses them.
 */
#include "foundations/Impostazioni.h"

#include "foundations/Ini.h"

#include <QByteArray>
#include <cstring>

namespace brelta {

QString sezioneDi(const ChiaveIni& c) { return QString::fromLatin1(c.sezione); }
QString chiaveDi(const ChiaveIni& c) { return QString::fromLatin1(c.chiave); }

QString LeggiImpostazione(const ChiaveIni& c)
{
    const QString v = LeggiIni(Proc().FileIni, sezioneDi(c), chiaveDi(c));
    // Example: VariTimeout missing or blank reads as "3"; a key with no default reads as "".
    return v.isEmpty() ? QString::fromLatin1(c.predefinito) : v;
}

QString LeggiValore(const ChiaveIni& c) { return LeggiIni(Proc().FileIni, sezioneDi(c), chiaveDi(c)); }

void ScriviImpostazione(const ChiaveIni& c, const QString& valore)
{
    ScriviIni(Proc().FileIni, sezioneDi(c), chiaveDi(c), valore);
}

const std::array<CartellaAmbiente, 8>& TabellaCartelle()
{
    // Built once on the first call; the row order is the order the screens show, with the data
    // folder first.
    static const std::array<CartellaAmbiente, 8> tabella = {{
        {"", "Dati", "Dati Base", &ValoriProcesso::CartellaDati, false},
        {"SAVE", "Save", "Salvataggi", &ValoriProcesso::CartellaSalvataggi, true},
        {"ISCRIZIONI", "Iscrizioni", "Testi", &ValoriProcesso::CartellaIscrizioni, true},
        {"MODULI", "Moduli", "Moduli stampa", &ValoriProcesso::CartellaModuli, true},
        {"TEMP", "Temp", "Temporanei", &ValoriProcesso::CartellaTemp, true},
        {"FOGLI", "Skede", "Schede Anagr.", &ValoriProcesso::CartellaSchede, true},
        {"IMPEXP", "ImpExp", "Esportazioni", &ValoriProcesso::CartellaImpExp, true},
        {"IMMAGINI", "Images", "Immagini", &ValoriProcesso::CartellaImmagini, false},
    }};
    return tabella;
}

const CartellaAmbiente& CartellaDaChiave(const char* chiave)
{
    for (const CartellaAmbiente& c : TabellaCartelle())
        if (std::strcmp(c.chiave, chiave) == 0)
            return c;
    // An unknown key gives the first row, the data folder; chiave must not be null, since strcmp
    // reads it.
    return TabellaCartelle().front();
}

QString CodificaValoreProtetto(const QString& testo)
{
    if (testo.isEmpty())
        return {};
    // Example: "é" is UTF-8 C3 A9 and is stored as "{b64}w6k=".
    return QString::fromLatin1(kMarcaProtetto) + QString::fromLatin1(testo.toUtf8().toBase64());
}

QString DecodificaValoreProtetto(const QString& memorizzato)
{
    const QString marca = QString::fromLatin1(kMarcaProtetto);
    if (!memorizzato.startsWith(marca))
        return memorizzato;
    // If the text after the mark is not valid base64, the stored text comes back whole, mark
    // included.
    const auto r = QByteArray::fromBase64Encoding(memorizzato.mid(marca.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    return r ? QString::fromUtf8(*r) : memorizzato;
}

QString LeggiPasswordMail() { return DecodificaValoreProtetto(LeggiImpostazione(Impostazioni::EmailPassword)); }

QString ValorePasswordMail(const QString& password) { return CodificaValoreProtetto(password); }

} // namespace brelta
