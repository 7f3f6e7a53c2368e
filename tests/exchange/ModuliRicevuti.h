#pragma once
// Returned registration workbooks as a club sends them back, written by libxlsxwriter, and
// the error texts the import wrote into them.
#include "exchange/xlsx/LetturaCartella.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace brelta::test {

// A birth-date cell: a text, or a date cell when it is a date.
struct Nascita {
    QString testo;
    QDate data;
    Nascita() = default;
    Nascita(const QString& t) : testo(t) {}
    Nascita(const char* t) : testo(QString::fromUtf8(t)) {}
    Nascita(const QDate& d) : data(d) {}
};

// One data row: team, card, name, category, birth date, level.
struct RigaProva {
    QString squadra, tessera, nome, categoria;
    Nascita nascita;
    QString livello;
};

// The registration workbook as a club sends it back: an instructions sheet, then the data
// sheet with its header in row 4 and the rows from row 5.
inline void scriviModulo(const QString& percorso, const QList<RigaProva>& righe,
                         const QString& foglio = QStringLiteral("MODULO INDIVIDUALI"))
{
    QFile::remove(percorso);
    lxw_workbook* wb = workbook_new(QFile::encodeName(percorso).constData());
    ASSERT_NE(wb, nullptr);
    lxw_format* fData = workbook_add_format(wb);
    format_set_num_format(fData, "dd/mm/yyyy");
    lxw_worksheet* istr = workbook_add_worksheet(wb, "Istruzioni");
    worksheet_write_string(istr, 0, 0, "Istruzioni", nullptr);
    lxw_worksheet* ws = workbook_add_worksheet(wb, foglio.toUtf8().constData());
    const char* titoli[] = {"SQUADRA", "N. TESSERA", "NOMINATIVO", "CATEGORIA", "NATA IL", "ERRORI", "LIVELLO"};
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), titoli[c], nullptr);
    for (int i = 0; i < righe.size(); ++i) {
        const RigaProva& r = righe[i];
        const lxw_row_t riga = lxw_row_t(4 + i);
        const QString celle[] = {r.squadra, r.tessera, r.nome, r.categoria};
        for (int c = 0; c < 4; ++c)
            if (!celle[c].isEmpty())
                worksheet_write_string(ws, riga, lxw_col_t(c), celle[c].toUtf8().constData(), nullptr);
        if (r.nascita.data.isValid()) {
            const QDate& d = r.nascita.data;
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(ws, riga, 4, &dt, fData);
        } else if (!r.nascita.testo.isEmpty()) {
            worksheet_write_string(ws, riga, 4, r.nascita.testo.toUtf8().constData(), nullptr);
        }
        if (!r.livello.isEmpty())
            worksheet_write_string(ws, riga, 6, r.livello.toUtf8().constData(), nullptr);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// The error column (F) of the data sheet, by row.
inline QMap<int, QString> erroriScritti(const QString& percorso, const QString& foglio = QStringLiteral("MODULO INDIVIDUALI"))
{
    QMap<int, QString> errori;
    const auto c = xlsx::LeggiCartella(percorso);
    if (!c || !c->foglio(foglio))
        return errori;
    const xlsx::FoglioLetto* f = c->foglio(foglio);
    for (int r = 5; r <= f->ultimaRiga; ++r)
        if (f->cella(r, 6).tipo != xlsx::TipoCella::Vuota)
            errori.insert(r, f->cella(r, 6).testo);
    return errori;
}

} // namespace brelta::test
