/*
 * Describes the programmes editor and keeps a programme's specialty and category lists.
 * DescrizioneProgrammi builds the fields, their captions and a hook that empties the team sizes
 * before a write. Small free functions translate race-type codes, build texts and test the ACROBAT
 * setting. ElenchiProgramma holds both lists in memory: carica fills them from the link tables,
 * the row methods edit them, and scrivi replaces the stored links with them.
 */
#include "masterdata/Programmi.h"
#include "foundations/PassiSql.h"
#include "masterdata/Categorie.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "masterdata/ControlloreEditor.h"


namespace brelta {

namespace {

// A numeric box with no caption yet; captions are set after campi is built. It holds integers,
// takes digits only and is centred. Three-digit boxes are 500 wide and the rest 400.
CampoTabella numero(const QString& nome, int cifre, const QString& intestazione, int larghezzaColonna, int riga,
                    int colonna)
{
    CampoTabella c = CampoConCasella(nome, QString(), cifre, true, intestazione, larghezzaColonna, riga, colonna);
    c.valore = TipoValore::Intero;
    c.tipo = TipoCampo::Cifre;
    c.larghezzaCasella = cifre == 3 ? 500 : 400;
    c.allineamento = Allineamento::CentroCentro;
    return c;
}

// A boxless integer flag column, shown through SegnoDaValore with "X" as its mark.
CampoTabella segno(const QString& nome, const QString& intestazione, int larghezza)
{
    CampoTabella c = CampoSenzaCasella(nome, TipoValore::Intero, intestazione, larghezza, Allineamento::CentroCentro);
    c.testoElenco = [](const QVariant& v) { return SegnoDaValore(ValoreCampo(v), QStringLiteral("X")); };
    return c;
}

// A null age lists as empty; any other age lists as its trimmed text.
QString testoAnni(const QVariant& v)
{
    return v.isNull() ? QString() : TestoCampo(ValoreCampo(v), QString()).trimmed();
}

} // namespace

DescrizioneEditor DescrizioneProgrammi()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("GtbProgram"), QStringLiteral("Programma"), QStringLiteral("l PROGRAMMA"),
                           QStringLiteral("GESTIONE DEI PROGRAMMI DI GARA"), 14100, 9700);

    CampoTabella codice = CampoConCasella(QStringLiteral("ProCodice"), QStringLiteral("Codice"), 5, true,
                                          QStringLiteral("CODIC"), 780);
    codice.larghezzaCasella = 800;
    codice.allineamento = Allineamento::SinistraCentro;
    CampoTabella descrizione = CampoConCasella(QStringLiteral("ProDescrizione"), QStringLiteral("Descrizione"), 20,
                                               true, QStringLiteral("DESCRIZIONE"), 2550, 0, 1);
    descrizione.larghezzaCasella = 2550;

    CampoTabella tipo = CampoSenzaCasella(QStringLiteral("ProTipoGara"), TipoValore::Intero, QStringLiteral("TG"), 330,
                                          Allineamento::CentroCentro);
    tipo.testoElenco = [](const QVariant& v) {
        return SiglaTipoGara(v.isNull() ? -1 : NumeroCome<qint32>(ValoreCampo(v), -1));
    };

    // Order matters. Entries 2..12 are the eleven number boxes that the caption loop and the help
    // positions index. The value constants count this list from 1: ProTipoGara is entry 13 and
    // CampoTipoGara is 14.
    d.campi = {codice,
               descrizione,
               numero(QStringLiteral("ProGenNumProve"), 2, QStringLiteral("Gen. M.P."), 560, 1, 0),
               numero(QStringLiteral("ProSpeAtlEscl"), 2, QStringLiteral("Spec Escl"), 600, 2, 0),
               numero(QStringLiteral("ProNumGare"), 2, QStringLiteral("Num. Gare"), 600, 3, 0),
               numero(QStringLiteral("ProLivGenNumProve"), 2, QStringLiteral("R.Gen M.P."), 710, 4, 0),
               numero(QStringLiteral("ProLivSpeNumProve"), 2, QStringLiteral("R.Spe M.P."), 710, 5, 0),
               numero(QStringLiteral("ProLivSpeAtlEscl"), 2, QStringLiteral("R.Spe Escl"), 710, 6, 0),
               numero(QStringLiteral("ProSquadraMin"), 2, QStringLiteral("Atl Min"), 470, 1, 1),
               numero(QStringLiteral("ProSquadraMax"), 2, QStringLiteral("Atl Max"), 470, 2, 1),
               numero(QStringLiteral("ProPunteggioMin"), 2, QStringLiteral("P.ti Min"), 580, 3, 1),
               numero(QStringLiteral("ProPunteggioMax"), 3, QStringLiteral("P.ti Max"), 580, 4, 1),
               numero(QStringLiteral("ProLivello"), 2, QStringLiteral("LV"), 330, 5, 1),
               tipo,
               segno(QStringLiteral("ProSoloClGen"), QStringLiteral("solo GEN"), 580),
               segno(QStringLiteral("ProSquadraSiNo"), QStringLiteral("SQ"), 330),
               segno(QStringLiteral("ProEslcusiva"), QStringLiteral("EX"), 330)};
    // Captions of the number boxes.
    const char* etichette[] = {"Generale :", "Spec. escl.", "Numero delle Gare totali", "Reg. Generale :",
                               "Reg. Spec.", "Reg. escl.", "Squadra Min.", "Max", "Punteggio Min.", "Max",
                               "Livello della Prova"};
    // Captions go to campi[2]..campi[12], from "Generale :" on ProGenNumProve to "Livello della
    // Prova" on ProLivello.
    for (int i = 0; i < 11; ++i)
        d.campi[i + 2].etichetta = QString::fromUtf8(etichette[i]);
    // The two minimum boxes (team and score) share help position 6400, and the two maximums share
    // 7800.
    d.campi[8].posizioneAiuto = 6400;
    d.campi[10].posizioneAiuto = 6400;
    d.campi[9].posizioneAiuto = 7800;
    d.campi[11].posizioneAiuto = 7800;
    // Thirteen boxes: code, description and the eleven numbers. The type and the three flags get
    // none.
    d.caselle = 13;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = true;
    d.ricerca = RicercaElenco::SullaColonnaOrdine;
    d.colonnaOrdine = 1;
    d.controlli = ControlliPredefiniti(d);
    // Team sizes are kept only for team programmes.
    d.primaDiScrivere = [](ControlloreEditor& c) {
        // A 0 flag, or one that does not read as a number and falls back to 0, empties both team
        // boxes. For example, min 2 and max 4 are stored empty.
        if (NumeroCome<qint32>(ValoreCampo(c.valore(CampoSquadraSiNo)), 0) == 0) {
            c.impostaValore(CasellaSquadraMin, QString());
            c.impostaValore(CasellaSquadraMax, QString());
        }
    };
    return d;
}

QString SiglaTipoGara(qint32 tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("-");
    case 1: return QStringLiteral("Ac");
    case 2: return QStringLiteral("St");
    case 3: return QStringLiteral("By");
    default: return QStringLiteral("??");
    }
}

// Returns the type list position, which is one more than the code SiglaTipoGara takes: "Ac" gives
// 2, while code 1 shows "Ac". An unknown abbreviation gives 0.
int TipoGaraDaSigla(const QString& sigla)
{
    if (sigla == QLatin1String("-"))
        return 1;
    if (sigla == QLatin1String("Ac"))
        return 2;
    if (sigla == QLatin1String("St"))
        return 3;
    if (sigla == QLatin1String("By"))
        return 4;
    return 0;
}

// A non-ACROBAT programme always gives false. An acrobat that is individual and only-general gives
// false; with a team, or without only-general, it gives true.
bool ImpostazioneAcrobatErrata(bool acrobat, bool squadra, bool soloGenerale)
{
    return acrobat && (squadra || !soloGenerale);
}

QString TestoMiglioriPunteggi(int n, const QString& unita)
{
    QString t = QStringLiteral("migliori Punteggi da sommare");
    // With n = 3 and unita " prove", the text ends "su 3 prove"; unita is appended without a space
    // of its own.
    if (n != 0)
        t += QStringLiteral(" su ") + QString::number(n) + unita;
    return t;
}

// ---------------------------------------------------------------- the two lists

void ElenchiProgramma::svuota()
{
    spe_.clear();
    cat_.clear();
}

void ElenchiProgramma::carica(const QString& codiceProgramma)
{
    // Emptied first, so a failed query leaves empty lists instead of the previous programme's
    // rows.
    svuota();
    const QString codice = codiceProgramma.trimmed();
    // A list that cannot be read stays empty, as an unknown programme's does.
    ErroriPasso errori;
    // Each specialty row gives code, description, colour and the mandatory flag, which is 1 for
    // any non-zero stored value. Both queries report into the same errori.
    for (const QVariantList& q :
         RighePasso(QStringLiteral("SELECT uSpeXProgr.Obbligatoria, Specialita.SpeCodice, Specialita.SpeDescrizione, "
                                   "Specialita.SpeColore FROM uSpeXProgr INNER JOIN Specialita "
                                   "ON uSpeXProgr.Specialita = Specialita.SpeCodice WHERE uSpeXProgr.Programma = ? "
                                   "ORDER BY Specialita.SpeDescrizione, Specialita.SpeCodice"),
                    {codice}, errori))
        spe_ << SpecialitaProgramma{TestoCampo(ValoreCampo(q.value(1)), QString()),
                                    TestoCampo(ValoreCampo(q.value(2)), QString()),
                                    NumeroCome<qint32>(ValoreCampo(q.value(3)), 0),
                                    NumeroCome<qint32>(ValoreCampo(q.value(0)), 0) != 0 ? 1 : 0};
    // Categories come in level order, and null ages become empty strings through testoAnni.
    for (const QVariantList& c :
         RighePasso(QStringLiteral("SELECT Categoria.CatCodice, Categoria.CatDescrizione, Categoria.CatColore, "
                                   "uCatXProgr.AnniMin, uCatXProgr.AnniMax FROM Categoria INNER JOIN uCatXProgr "
                                   "ON Categoria.CatCodice = uCatXProgr.Categoria WHERE uCatXProgr.Programma = ? "
                                   "ORDER BY Categoria.CatLivello, uCatXProgr.Categoria"),
                    {codice}, errori))
        cat_ << CategoriaProgramma{TestoCampo(ValoreCampo(c.value(0)), QString()),
                                   TestoCampo(ValoreCampo(c.value(1)), QString()),
                                   NumeroCome<qint32>(ValoreCampo(c.value(2)), 0), testoAnni(c.value(3)),
                                   testoAnni(c.value(4))};
}

QString ElenchiProgramma::messaggioLimiteSpecialita()
{
    return QStringLiteral("Non si possono inserire più di %1 Specialità").arg(MaxSpecialitaElenco);
}

QString ElenchiProgramma::messaggioLimiteCategorie()
{
    return QStringLiteral("Non si possono inserire più di %1 Categorie").arg(MaxCategorieElenco);
}

ElenchiProgramma::Esito ElenchiProgramma::aggiungiSpecialita(const QString& codice)
{
    // A code is known when this lookup gives non-empty text.
    const QString descrizione = DescrizioneSpecialita(codice);
    if (descrizione.isEmpty())
        return Esito::Sconosciuta;
    // Duplicates are matched on description, so two codes with the same description cannot both be
    // added.
    for (const SpecialitaProgramma& s : std::as_const(spe_))
        if (s.descrizione == descrizione)
            return Esito::GiaPresente;
    // The limit is checked after the duplicate test: with twelve rows, adding one already present
    // returns GiaPresente and shows no message.
    if (spe_.size() >= MaxSpecialitaElenco) {
        MsgBox(messaggioLimiteSpecialita());
        return Esito::Limite;
    }
    // A new specialty takes the current colour from Proc() and starts as not mandatory.
    spe_ << SpecialitaProgramma{codice, descrizione, Proc().ColoreCorrente, 0};
    return Esito::Aggiunta;
}

// Rows out of range are ignored here and in the other row setters.
void ElenchiProgramma::rimuoviSpecialita(int r)
{
    if (r >= 0 && r < spe_.size())
        spe_.removeAt(r);
}

void ElenchiProgramma::impostaObbligatoria(int r, bool si)
{
    if (r >= 0 && r < spe_.size())
        spe_[r].obbligatoria = si ? 1 : 0;
}

ElenchiProgramma::Esito ElenchiProgramma::aggiungiCategoria(const QString& codice)
{
    // Here the limit comes first: at twenty rows, even a duplicate shows the limit message.
    if (cat_.size() >= MaxCategorieElenco) {
        MsgBox(messaggioLimiteCategorie());
        return Esito::Limite;
    }
    // CategoriaInElenco judges duplicates on the category read. The ages of the new row start
    // empty.
    const CategoriaElenco c = LeggiCategoriaElenco(codice);
    if (CategoriaInElenco(cat_, c))
        return Esito::GiaPresente;
    cat_ << CategoriaProgramma{codice, c.descrizione, c.colore, QString(), QString()};
    return Esito::Aggiunta;
}

void ElenchiProgramma::rimuoviCategoria(int r)
{
    if (r >= 0 && r < cat_.size())
        cat_.removeAt(r);
}

void ElenchiProgramma::impostaAnni(int r, const QString& minimo, const QString& massimo)
{
    if (r >= 0 && r < cat_.size()) {
        cat_[r].anniMin = minimo;
        cat_[r].anniMax = massimo;
    }
}

// Four steps in order: delete the specialty links, insert each specialty, delete the category
// links, insert each category. The first failing statement stops the rest and leaves its text in
// errore. Statements already run are not undone here.
bool ElenchiProgramma::scrivi(const QString& codiceProgramma, QString& errore) const
{
    const QString codice = codiceProgramma.trimmed();
    auto esegui = [&](const QString& sql, const QVariantList& valori) {
        ErroriPasso errori;
        // The comma expression sets errore to the first error's description and yields false.
        if (!EseguiPasso(sql, valori, errori))
            return (errore = PrimoErrore(errori).descrizione, false);
        return true;
    };
    if (!esegui(QStringLiteral("DELETE FROM uSpeXProgr WHERE Programma = ?"), {codice}))
        return false;
    for (const SpecialitaProgramma& s : spe_)
        if (!esegui(QStringLiteral("INSERT INTO uSpeXProgr (Programma, Specialita, Obbligatoria) VALUES (?, ?, ?)"),
                    {codice, s.codice, s.obbligatoria}))
            return false;
    if (!esegui(QStringLiteral("DELETE FROM uCatXProgr WHERE Programma = ?"), {codice}))
        return false;
    // Ages are stored as whole numbers: the trimmed text is read as a number and its real value is
    // cast to qint64, so "12" stores 12 and "12.9" stores 12.
    auto anni = [](const QString& t) { return qint64(NumeroDa(ValoreCampo(t.trimmed())).valore.reale()); };
    for (const CategoriaProgramma& c : cat_)
        if (!esegui(
                QStringLiteral("INSERT INTO uCatXProgr (Programma, Categoria, AnniMin, AnniMax) VALUES (?, ?, ?, ?)"),
                {codice, c.codice, anni(c.anniMin), anni(c.anniMax)}))
            return false;
    return true;
}

} // namespace brelta
