/*
 * Quick insert of one club. caricaPropri zeroes PgCodSoc and puts plDescriz into field 2. After a
 * successful store, PgCodSoc takes the controller's last inserted id, so callers read 0 unless a
 * store succeeded.
 */
#include "masterdata/moduli/InsSocieta.h"
#include "foundations/Database.h"
#include "masterdata/InserimentiRapidi.h"

namespace brelta {

namespace {

struct ProprietaInsSocieta {
    QString plDescriz;
    qint32 PgCodSoc = 0;
};

ProprietaInsSocieta& proprieta() { return ProprietaModulo<ProprietaInsSocieta>(); }

} // namespace

void InsSocieta::setPlDescriz(const QString& nome) { proprieta().plDescriz = nome; }
QString InsSocieta::plDescriz() { return proprieta().plDescriz; }
qint32 InsSocieta::PgCodSoc() { return proprieta().PgCodSoc; }

InsSocieta::InsSocieta(QWidget* parent) : FinestraEditor(DescrizioneInsSocieta(), parent) {}

void InsSocieta::caricaPropri()
{
    proprieta().PgCodSoc = 0;
    c_.impostaValore(2, proprieta().plDescriz);
}

void InsSocieta::dopoMemorizzato(bool memorizzato)
{
    if (memorizzato)
        proprieta().PgCodSoc = qint32(c_.ultimoInserito());
    // The caller's lookup sees the new club.
    if (!Adodc3().RecordSource().isEmpty())
        Adodc3().Refresh();
}

} // namespace brelta
