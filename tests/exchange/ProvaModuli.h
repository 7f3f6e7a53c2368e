#pragma once
// A test install for the registration workbooks: a plain and a team programme, clubs (one
// named with an apostrophe and a double quote), competition 12 of the plain programme in
// 2026 made active with its dispatch table, the registrations folder, and the two
// templates in the program folder.
#include "competitions/Gare.h"
#include "exchange/GenerazioneModulo.h"
#include "exchange/NomiModuli.h"
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/StrutturaCartella.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"

#include <QDir>
#include <QFile>

namespace brelta::test {

inline const QString kCartellaModelliXlsx = QStringLiteral(BRELTA_CARTELLA_MODELLI_XLSX);

struct ProvaModuli {
    AmbienteProva amb;
    DatabaseProva db{amb};

    ProvaModuli()
    {
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare, ProSquadraSiNo, ProTipoGara,"
                  " ProSquadraMax, ProEslcusiva) VALUES ('GAF', 'GAF Allieve', 4, 0, 0, 0, 0),"
                  " ('SQD', 'Squadre', 3, 1, 0, 4, 0)");
        db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione, SocEmail1, SocEmail2, SocEmail3, SocSigla) VALUES"
                  " (1, 'Ginnastica Roma', 'roma@esempio.it', '', '', 'ROMA'),"
                  " (2, 'Virtus d''Aosta \"La Valle\"', '', ' aosta@esempio.it ', '', 'AOSTA'),"
                  " (34, 'Estense', 'uno@esempio.it', '  ', 'tre@esempio.it', ''),"
                  " (5, 'Senza Posta', '', '', '', 'SP')");
        db.esegui("INSERT INTO BaseGara VALUES (12, 2026, 'GAF', 2, 1, 0, 0, 0, 46124, 46125)");
        db.esegui("INSERT INTO BaseGara VALUES (13, 2026, 'SQD', 1, 34, 0, 0, 0, 46130, 46130)");
        db.esegui("INSERT INTO BaseGara VALUES (14, 2025, 'GAF', 1, 34, 0, 0, 0, 45780, 45780)");
        db.creaTabellaProgrammaStagione("xModuliGara_", "GAF_26");
        db.creaTabellaProgrammaStagione("xModuliGara_", "SQD_26");
        db.creaTabellaProgrammaStagione("xModuliGara_", "GAF_25");
        Proc().CartellaIscrizioni = amb.percorso("Iscrizioni");
        QDir().mkpath(Proc().CartellaIscrizioni);
        Proc().CartellaTemp = amb.percorso("Temp");
        QDir().mkpath(Proc().CartellaTemp);
        for (const char* m : {"Iscrizioni_Base.xlsx", "Iscrizioni_Team.xlsx"})
            QFile::copy(kCartellaModelliXlsx + '/' + m, amb.programma() + '/' + m);
        attiva(12, 2026, "GAF");
    }
    ~ProvaModuli()
    {
        AzzeraRegistroForm();
        Proc() = ValoriProcesso{};
    }

    // Makes the competition active with its programme, as the chooser would.
    void attiva(qint32 codice, qint32 anno, const QString& programma) const
    {
        RecordGaraAttiva& g = Proc().GaraAttiva;
        g = RecordGaraAttiva{};
        g.BasCodice = codice;
        g.BasAnno = anno;
        g.BasProgramma = programma;
        if (codice == 12) {
            g.ProDescrizione = "GAF Allieve";
            g.BasProgressivo = 2;
            g.ProNumGare = 4;
            g.SocDescrizione = "Ginnastica Roma";
            g.BasData1 = 46124;
        }
        CaricaParametriProgramma(programma);
    }

    QString iscrizioni(const QString& relativo = {}) const
    {
        return relativo.isEmpty() ? Proc().CartellaIscrizioni : Proc().CartellaIscrizioni + '/' + relativo;
    }

    // The mail settings of the settings file.
    void impostaPosta() const
    {
        ScriviImpostazione(Impostazioni::EmailMittente, "segreteria@esempio.it");
        ScriviImpostazione(Impostazioni::EmailServer, " 127.0.0.1 ");
        ScriviImpostazione(Impostazioni::EmailUtente, " utente ");
        ScriviImpostazione(Impostazioni::EmailPorta, " 2525 ");
    }

    // The generation of club codice's workbook for competition 12, as the dispatch screen hands it over.
    RichiestaModulo richiestaModulo(const QString& codice, const QString& nome) const
    {
        RichiestaModulo r;
        r.generazioneAbilitata = true;
        r.modello = amb.programma() + "/Iscrizioni_Base.xlsx";
        r.cartellaIscrizioni = iscrizioni();
        r.cartellaInviati = CartellaInviati(iscrizioni(), 2026);
        r.cartellaDaInviare = CartellaDaInviare(iscrizioni(), 2026);
        QDir().mkpath(r.cartellaInviati);
        QDir().mkpath(r.cartellaDaInviare);
        r.radice = RadiceModulo(12, codice.toInt());
        r.programma = "GAF Allieve";
        r.progressivo = "2.4";
        r.data = "12/04/2026";
        r.societaOrganizzatrice = "Ginnastica Roma";
        r.anno = 2026;
        r.progressivoGara = 2;
        r.numeroGare = 4;
        r.codiceSocieta = codice;
        r.nomeSocieta = nome;
        return r;
    }

    // The competition chooser as the operator uses it: the competition of code scelta when
    // the chooser closes (read then), none when it is 0.
    static void registraSceltaGara(const qint32& scelta)
    {
        RegistraForm(NomiForm::ChkGara, [&scelta](QWidget*) {
            if (scelta)
                ScegliGara(scelta);
            else
                Proc().GaraAttiva.BasCodice = 0;
            ImpostaSceltaGara(scelta != 0);
        });
    }

    // A row of the dispatch table read through a connection of its own.
    QVariantList riga(const QString& tabella, qint32 gara, qint32 societa) const
    {
        const auto righe = LetturaSeparata(amb).righe(
            QStringLiteral("SELECT ModInvia, ModDataInvio, ModEmail, ModRicevi, ModDataRicez, ModAtlNew, ModSocDescr "
                           "FROM \"%1\" WHERE ModGara = ? AND ModSocieta = ?").arg(tabella),
            {gara, societa});
        return righe.isEmpty() ? QVariantList() : righe.first();
    }
};

// The XML of a workbook's sheet, "" when it cannot be read.
inline QString FoglioXml(const QString& percorso, const QString& foglio = QStringLiteral("MODULO INDIVIDUALI"))
{
    xlsx::ArchivioZip a;
    if (!a.apri(percorso, true))
        return {};
    const auto s = xlsx::LeggiStruttura(a);
    if (!s || !s->foglio(foglio))
        return {};
    return QString::fromUtf8(a.leggi(s->foglio(foglio)->parte).value_or(QByteArray()));
}

} // namespace brelta::test
