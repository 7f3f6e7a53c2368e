/*
 * Works out which empty template tables a programme needs and creates the season copies, each
 * named template plus suffix. CreaTabelleProgrammaStagione walks the list from ModelliDaCopiare
 * and calls CreaTabellaProgrammaStagione for each name. That function checks the SQLite catalogue
 * first and copies the template only when the table is missing.
 */
#include "competitions/TabelleStagione.h"

#include "foundations/Database.h"
#include "foundations/PassiSql.h"
#include "foundations/Tabelle.h"

namespace brelta {

QStringList ModelliDaCopiare(quint8 squadraSiNo, qint32 tipoGara)
{
    QStringList modelli{QStringLiteral("Atleta_"), QStringLiteral("Punteggi_"), QStringLiteral("xModuliGara_"),
                        QStringLiteral("Iscrizioni_")};
    if (squadraSiNo > 0)
        modelli << QStringLiteral("Penalita_");
    if (tipoGara == TipoGaraAcrobat)
        modelli << QStringLiteral("Iniziali_") << QStringLiteral("Parziali_");
    return modelli;
}

QString SuffissoGara(const QString& programma, qint32 anno)
{
    return programma + u'_' + QString::number(anno).right(2);
}

bool CreaTabellaProgrammaStagione(const QString& modello, const QString& suffisso, bool* creata)
{
    // creata is cleared first, so every failure path reports false.
    if (creata)
        *creata = false;
    const QString nome = NomeTabellaProgrammaStagione(modello, suffisso);
    if (nome.isEmpty()) {
        MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Nome di tabella non valido: ") + modello + suffisso});
        return false;
    }
    // A lookup that fails is reported: it must not pass for a missing copy.
    ErroriPasso errori;
    // The name comparison ignores case, so a copy that differs only in letter case counts as
    // existing.
    const QVariant esistenti = ValorePasso(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {nome}, errori);
    if (!errori.vuoto()) {
        errori.mostra();
        return false;
    }
    // An existing copy counts as success, with creata left false.
    if (esistenti.toInt() > 0)
        return true;
    QString errore;
    QSqlDatabase db = ConnessioneAdo();
    if (!CreaCopiaTabella(db, modello, suffisso, &errore)) {
        MostraErroreDb({ErroreInatteso, errore});
        return false;
    }
    if (creata)
        *creata = true;
    return true;
}

QStringList CreaTabelleProgrammaStagione(const QString& suffisso, const RecordParametriProgramma& programma)
{
    QStringList fatte;
    for (const QString& modello : ModelliDaCopiare(programma.ProSquadraSiNo, programma.ProTipoGara)) {
        bool creata = false;
        // Only copies made by this call are listed; tables that already existed and failed copies
        // are left out.
        if (CreaTabellaProgrammaStagione(modello, suffisso, &creata) && creata)
            fatte << modello + suffisso;
    }
    return fatte;
}

} // namespace brelta
