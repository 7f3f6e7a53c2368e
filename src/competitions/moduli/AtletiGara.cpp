/*
 * Edits the athletes of the active programme and season on the generic master-table editor,
 * described by descrizioneAtleti: six boxes (card, name, note, day, month, year) plus three
 * list-only columns (category, club, birth serial) whose names come from a join. The window adds
 * category and club combos, which filter the list in list mode and give the values to store in the
 * other modes, along with a card generator, a card-change mode, a calendar, a note-card button and
 * a podium grid. primaDiMemorizzare checks the athlete and fills values 7 to 9 from the combos and
 * boxes. It also looks the card up and remembers the stored name and birth date, which the
 * scriviCollegati hook then carries to the other tables inside the store. Hooks set fatto_, and
 * pulisciPropri uses it to close a window opened with a name.
 */
#include "competitions/moduli/AtletiGara.h"

#include "competitions/Atleti.h"
#include "competitions/Gare.h"
#include "competitions/CambiIdentita.h"
#include "competitions/Tessere.h"
#include "foundations/Archivi.h"
#include "foundations/Calendario.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Schede.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "shell/ServiziSottosistemi.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <limits>

namespace brelta {

namespace {

// Controller values are numbered from 1, so value i is d.campi[i - 1]: 7, 8 and 9 are
// AtlCategoria, AtlSocieta and AtlData, which have no box.
constexpr int kCategoria = 7;   // controller values beyond the boxes: column + 1
constexpr int kSocieta = 8;
constexpr int kData = 9;

// Zero-padded numbers for the list cells, written digit by digit: the list formats thousands
// of them at each load.
void scriviCifre(QChar* dove, int n, int quante)
{
    // Fills from the right, one digit per step: n = 7, quante = 2 gives '7' at dove[1], then n = 0
    // gives '0' at dove[0], so "07". The caller keeps n within 0 and 10^quante - 1, since higher
    // digits would be dropped and negatives give non-digits.
    for (int i = quante - 1; i >= 0; --i, n /= 10)
        dove[i] = QChar(u'0' + n % 10);
}

// Numbers that do not fit the width fall back to plain text: cifre(123, 2) gives "123" and
// cifre(-1, 2) gives "-1".
QString cifre(int n, int quante)
{
    // limite is 10^quante, for example 10000 for a four-digit year.
    int limite = 1;
    for (int i = 0; i < quante; ++i)
        limite *= 10;
    if (n < 0 || n >= limite)
        return QString::number(n);
    QString t(quante, u'0');
    scriviCifre(t.data(), n, quante);
    return t;
}

// A whole number of a list cell: the 32-bit integers SQLite gives go straight, anything else
// through the field reader.
qint32 interoCella(const QVariant& v)
{
    // Values outside the 32-bit range, and every other variant type, fall through to the general
    // conversion below.
    if (v.typeId() == QMetaType::LongLong) {
        const qlonglong n = v.toLongLong();
        if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            return qint32(n);
    }
    return NumeroCome<qint32>(ValoreCampo(v));
}

// Day and month cells: the hundred texts are made once and shared by every cell.
QString dueCifre(const QVariant& v)
{
    // Built on the first call only (a function-local static). For example, testi[5] is "05".
    static const std::array<QString, 100> testi = [] {
        std::array<QString, 100> t;
        for (int n = 0; n < 100; ++n)
            t[n] = cifre(n, 2);
        return t;
    }();
    const qint32 n = interoCella(v);
    // Values outside 0..99, for example 123, are formatted each time by cifre.
    return n >= 0 && n < 100 ? testi[n] : cifre(n, 2);
}

// Copies only the six box values into positions 1..6. The combos and the birth serial are not part
// of the check input.
CaselleAtleta caselleDi(const ControlloreEditor& c)
{
    CaselleAtleta k;
    for (int i = 1; i <= 6; ++i)
        k[i] = c.valore(i);
    return k;
}

// Field order is load-bearing: the first six entries are the boxes in order (caselle = 6), and
// indices 3, 4, 6, 7 and 8 are used by position below and in the window.
DescrizioneEditor descrizioneAtleti(const QString& suffisso)
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("AtletiGara");
    d.tabella = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), suffisso);
    d.descrizioneDato = QStringLiteral("ll'ATLETA");
    d.titolo = QStringLiteral("GESTIONE DEGLI ATLETI IN GARA");
    d.larghezzaMinima = 10000;
    d.altezzaMinima = 4800;
    // Every field gets row 1 and upper case. The last three have width 0 and column 0, as they
    // only exist in the list.
    auto campo = [](const char* nome, TipoValore v, const char* etichetta, int massimo, TipoCampo tipo,
                    const char* intestazione, int larghezza, Allineamento a, int colonna) {
        CampoTabella c;
        c.nome = QString::fromLatin1(nome);
        c.valore = v;
        c.etichetta = QString::fromUtf8(etichetta);
        c.larghezzaMassima = massimo;
        c.tipo = tipo;
        c.maiuscolo = true;
        c.intestazione = QString::fromUtf8(intestazione);
        c.larghezzaColonna = larghezza;
        c.allineamento = a;
        c.colonna = colonna;
        c.riga = 1;
        return c;
    };
    const Allineamento centro = Allineamento::CentroCentro;
    d.campi = {campo("AtlCodice", TipoValore::Testo, "Tessera", 7, TipoCampo::Libero, "CODICE", 1045,
                     Allineamento::SinistraCentro, 0),
               campo("AtlDescrizione", TipoValore::Testo, "Nominativo", 40, TipoCampo::Libero, "NOMINATIVO", 4845,
                     Allineamento::Generale, 1),
               campo("AtlNome", TipoValore::Testo, "Note", 20, TipoCampo::Libero, "NOTE", 2550, Allineamento::Generale, 2),
               campo("AtlNatoGG", TipoValore::Intero, "Nascita", 2, TipoCampo::Cifre, "GG", 380, centro, 3),
               campo("AtlNatoMM", TipoValore::Intero, "", 2, TipoCampo::Cifre, "MM", 380, centro, 4),
               campo("AtlNatoAA", TipoValore::Intero, "", 4, TipoCampo::Cifre, "ANNO", 620, centro, 5),
               campo("AtlCategoria", TipoValore::Testo, "", 0, TipoCampo::Libero, "CATEGORIA", 3170,
                     Allineamento::Generale, 0),
               campo("AtlSocieta", TipoValore::Intero, "", 0, TipoCampo::Libero, "SOCIETA'", 3200,
                     Allineamento::Generale, 0),
               campo("AtlData", TipoValore::Intero, "", 0, TipoCampo::Libero, "NASCITA", 1300, centro, 0)};
    // The boxes are as wide as the list columns below them.
    const int larghezze[] = {1065, 4845, 2550, 380, 380, 620};
    for (int i = 0; i < 6; ++i)
        d.campi[i].larghezzaCasella = larghezze[i];
    // Day and month cells show two digits, so a stored 3 reads "03".
    d.campi[3].testoElenco = dueCifre;
    d.campi[4].testoElenco = dueCifre;
    // Serials of 1 or less show an empty cell. Otherwise a '/'-filled ten-character buffer gets
    // the year at 0..3, the month at 5..6 and the day at 8..9, leaving the slashes at 4 and 7, for
    // example "2001/03/09".
    d.campi[8].testoElenco = [](const QVariant& v) {
        const qint32 s = interoCella(v);
        if (s <= 1)
            return QString();
        int a = 0, m = 0, g = 0;
        GiornoDaSeriale(s).getDate(&a, &m, &g);
        // Years outside four digits would not fit the buffer, so they are joined from cifre texts
        // instead.
        if (a < 0 || a > 9999)
            return cifre(a, 4) + u'/' + cifre(m, 2) + u'/' + cifre(g, 2);
        QString t(10, u'/');
        scriviCifre(t.data(), a, 4);
        scriviCifre(t.data() + 5, m, 2);
        scriviCifre(t.data() + 8, g, 2);
        return t;
    };
    // The names shown come from a join; the card is no filter; the birth numbers filter exactly.
    const QString tabella = IdentificatoreSql(d.tabella);
    // LEFT JOIN keeps athletes with no category or club, or with a code missing from those tables,
    // in the list, with an empty name cell.
    d.unioneElenco = QStringLiteral(" LEFT JOIN Categoria ON Categoria.CatCodice = ") + tabella
                     + QStringLiteral(".AtlCategoria LEFT JOIN Societa ON Societa.SocCodice = ") + tabella
                     + QStringLiteral(".AtlSocieta");
    // The category and club columns show the descriptions from the joined tables, not the stored
    // codes.
    d.campi[6].espressioneElenco = QStringLiteral("Categoria.CatDescrizione");
    d.campi[7].espressioneElenco = QStringLiteral("Societa.SocDescrizione");
    // Card, day, month and year are left out of the general search. casellaCambiata adds exact
    // filters for the birth boxes instead.
    for (int i : {0, 3, 4, 5})
        d.campi[i].ricercabile = false;
    d.caselle = 6;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.ricerca = RicercaElenco::SuTutteLeCaselle;
    d.colonnaOrdine = 1;
    d.casellaDopoChiave = 2;
    d.casellaRicercaChiave = 1;
    // The checks of the boxes; the birth date is checked whole from the day box, as a wrong
    // month or year puts the focus there.
    auto controllo = [](int casella, bool soloInModifica) {
        ControlloCasella k;
        k.casella = casella;
        k.soloInModifica = soloInModifica;
        auto esito = [casella](const ControlloreEditor& c) {
            CaselleAtleta v = caselleDi(c);
            if (casella == 4)
                return ControllaAtleta(v, Oggi()).casella == 4 ? ControllaAtleta(v, Oggi()) : ErroreCampo{};
            return ControllaCampoAtleta(casella, v, c.modo() == ControlloreEditor::Elenco ? AtletiElenco : AtletiInserimento,
                                        Oggi());
        };
        // The error and its message are recomputed from the current values at each call.
        k.fallisce = [esito](const ControlloreEditor& c) { return esito(c).fallito(); };
        k.messaggio = [esito](const ControlloreEditor& c) { return esito(c).messaggio; };
        return k;
    };
    // The card is checked in every mode. The name and birth checks carry soloInModifica.
    d.controlli = {controllo(1, false), controllo(2, true), controllo(4, true)};
    return d;
}

} // namespace

// The suffix is read twice: once for the table name in the description and once kept for the card,
// name and birth-date calls.
AtletiGara::AtletiGara(QWidget* parent)
    : FinestraEditor(descrizioneAtleti(SuffissoProgrammaStagione()), parent), suffisso_(SuffissoProgrammaStagione())
{
    // Grid layout of the box panel: the competition label spans row 0, the calendar button sits at
    // row 1 column 12, the combos are in row 2, the buttons in row 3, and the podium grid takes
    // column 13 over rows 1..3.
    QWidget* base = pannelloCaselle();
    QGridLayout* g = grigliaCaselle();
    const QFont courier = CarattereWindows(QStringLiteral("Courier"), 9.75);
    lbGara_ = new QLabel(base);
    lbGara_->setObjectName(QStringLiteral("lbGara"));
    QFont grassetto = lbGara_->font();
    grassetto.setBold(true);
    lbGara_->setFont(grassetto);
    ColoraTesto(lbGara_, 0x808000);
    g->addWidget(lbGara_, 0, 0, 1, 12);
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(base);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFont(courier);
        return c;
    };
    // Each visible combo has a hidden twin holding the codes. CodiceSelezionato and IndiceInCombo
    // work on the pair.
    cbCateg_ = combo("cbCateg");
    cbCatCod_ = combo("cbCatCod");
    cbSocieta_ = combo("cbSocieta");
    cbSocCod_ = combo("cbSocCod");
    cbCatCod_->hide();
    cbSocCod_->hide();
    auto* etCat = new QLabel(QStringLiteral("Cetegoria"), base);
    auto* etSoc = new QLabel(QStringLiteral("Società"), base);
    g->addWidget(etCat, 2, 0);
    g->addWidget(cbCateg_, 2, 1, 1, 3);
    g->addWidget(etSoc, 2, 4);
    g->addWidget(cbSocieta_, 2, 5, 1, 5);
    auto pulsante = [&](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), base);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    cmdNewCod_ = pulsante("cmdNewCod", "&Genera");
    cmdModCod_ = pulsante("cmdModCod", "&Modifica");
    cmdCalendario_ = pulsante("cmdCalendario", ">");
    cmdSkeda_ = pulsante("cmdSkeda", "&SCHEDA");
    ColoraSfondo(cmdSkeda_, 0xC0FFFF);
    g->addWidget(cmdNewCod_, 3, 1);
    g->addWidget(cmdModCod_, 3, 2);
    g->addWidget(cmdCalendario_, 1, 12);
    g->addWidget(cmdSkeda_, 3, 5);
    // The new-card box and its label belong to the window, not to the box panel. This lets
    // modificaTessera place them over the card box by geometry, and keeps them usable while the
    // panel is disabled.
    txtNew_ = new QLineEdit(this);
    txtNew_->setObjectName(QStringLiteral("TxtNew"));
    txtNew_->setMaxLength(LunghezzaTessera);
    ImpostaSfondo(txtNew_, 0xC0FFFF);
    lbNew_ = new QLabel(QStringLiteral("Nuova"), this);
    lbNew_->setObjectName(QStringLiteral("lbNew"));
    lbNew_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbNew_->setAutoFillBackground(true);
    txtNew_->hide();
    lbNew_->hide();
    podi_ = new Griglia(base);
    podi_->setObjectName(QStringLiteral("FlxGridPodi"));
    podi_->setFixedRows(0);
    podi_->setCols(3);
    podi_->setColWidth(0, 520);
    podi_->setColWidth(1, 420);
    podi_->setColWidth(2, 420);
    podi_->setColAlignment(0, Allineamento::SinistraCentro);
    podi_->hide();
    g->addWidget(podi_, 1, 13, 3, 1);

    connect(cmdNewCod_, &QPushButton::clicked, this, &AtletiGara::genera);
    connect(cmdModCod_, &QPushButton::clicked, this, &AtletiGara::modificaTessera);
    // The cursor is saved on press, before clicked runs calendario, which places the calendar from
    // that point.
    connect(cmdCalendario_, &QPushButton::pressed, this, [] { Proc().PosizioneCursore = QCursor::pos(); });
    connect(cmdCalendario_, &QPushButton::clicked, this, &AtletiGara::calendario);
    connect(cmdSkeda_, &QPushButton::clicked, this,
            [this] { ApriSchedaAtleta(casella(1)->text(), cbCateg_->currentText()); });
    connect(cbCateg_, &QComboBox::activated, this,
            [this] { filtroCombo(cbCateg_, QStringLiteral("categoria"), QStringLiteral("AtlCategoria")); });
    connect(cbSocieta_, &QComboBox::activated, this,
            [this] { filtroCombo(cbSocieta_, QStringLiteral("societa"), QStringLiteral("AtlSocieta")); });
    // Lets tastoFinestra see Enter typed in the new-card box.
    txtNew_->installEventFilter(this);
    // Inside the store's transaction: a changed name and birth date reach the other tables
    // with the row, or nothing is stored.
    c_.descrizione().scriviCollegati = [this](ControlloreEditor& ctrl, QString& errore) {
        if (trovato_ && (!RiportaNominativo(nomeMemorizzato_, ctrl.valore(2).trimmed())
                         || !RiportaDataNascita(dataMemorizzata_, ctrl.valore(kData).toInt()))) {
            errore = QStringLiteral("Variazione dell'atleta non riportata");
            return false;
        }
        fatto_ = true;
        return true;
    };
    c_.descrizione().eliminaCollegati = [this](ControlloreEditor&, QString&) {
        fatto_ = true;
        return true;
    };
}

// The name to look for comes from the opener. fatto_ starts false so that only an action done in
// this opening closes the window.
void AtletiGara::caricaPropri()
{
    nomeCercato_ = Ingressi().AtletiGara.plAgNome;
    fatto_ = false;
    CaricaComboCategorie(cbCateg_, cbCatCod_, Proc().GaraAttiva.BasProgramma, true);
    CaricaComboTabella(cbSocieta_, cbSocCod_, QStringLiteral("Societa"), false);
    // Sorting reorders only the visible club items. mostraPropri reaches each item's code through
    // the item data, read as a row of cbSocCod_.
    cbSocieta_->model()->sort(0);
    lbGara_->setText(IntestazioneGaraAtleti(Proc().GaraAttiva));
}

void AtletiGara::dopoCaricamento()
{
    // Without a name to look for, the list stays as the base class loaded it.
    if (nomeCercato_.trimmed().isEmpty())
        return;
    casella(2)->setText(nomeCercato_);
    c_.impostaValore(2, nomeCercato_);
    // Sorting by name (column 1) puts the names beginning with the typed text together, and with
    // exactly one row listed that athlete is opened at once. Row 0 is the header.
    c_.impostaColonnaOrdine(1);
    ricarica();
    if (c_.righeElencate() == 1) {
        griglia()->setRow(1);
        caricaDaGriglia();
    }
}

void AtletiGara::pulisciPropri()
{
    // Undoes the card-change layout: modificaTessera disables the panel and grid and shows the
    // new-card box.
    txtNew_->hide();
    lbNew_->hide();
    cmdModCod_->hide();
    cmdSkeda_->hide();
    cmdNewCod_->show();
    pannelloCaselle()->setEnabled(true);
    griglia()->setEnabled(true);
    podi_->hide();
    SvuotaGriglia(*podi_);
    // The birth boxes are emptied, so they filter no more.
    for (int i = 3; i <= 5; ++i)
        c_.rimuoviFiltro(c_.descrizione().campi[i].nome);
    // Reloading, the combos keep their choice as filters of the list; otherwise they lose it.
    if (!puliziaAggiornata()) {
        // Clearing the combo texts without removing the filters would leave the list filtered by a
        // choice no longer shown.
        cbCateg_->setCurrentIndex(-1);
        cbSocieta_->setCurrentIndex(-1);
        c_.rimuoviFiltro(QStringLiteral("categoria"));
        c_.rimuoviFiltro(QStringLiteral("societa"));
    }
    // Values 7 and 8 follow what the combos show now. The club code is taken only when a club is
    // picked, otherwise it is emptied.
    c_.impostaValore(kCategoria, CodiceSelezionato(cbCateg_, cbCatCod_, false).testo());
    c_.impostaValore(kSocieta, cbSocieta_->currentIndex() >= 0
                                   ? CodiceSelezionato(cbSocieta_, cbSocCod_, true).testo()
                                   : QString());
    // A window opened with a name closes after its first successful store, deletion or card
    // change.
    if (fatto_ && !nomeCercato_.trimmed().isEmpty())
        chiudiSeCercato();
}

void AtletiGara::chiudiSeCercato()
{
    // The zero-time timer runs accept once control is back in the event loop, after the current
    // clearing has finished.
    QTimer::singleShot(0, this, [this] { accept(); });
}

void AtletiGara::mostraPropri(bool daElenco)
{
    if (c_.modo() == ControlloreEditor::Inserimento)
        return;   // the combos keep their choice (often the list's filter)
    // A category outside the programme shows no choice but stays stored unless another is picked.
    cbCateg_->setCurrentIndex(IndiceInCombo(c_.valore(kCategoria), cbCatCod_));
    cbSocieta_->setCurrentIndex(-1);
    const QString societa = c_.valore(kSocieta).trimmed();
    // Compares each item's code, found through its data index in cbSocCod_, with the stored club.
    // An empty stored club selects nothing.
    for (int i = 0; i < cbSocCod_->count(); ++i)
        if (cbSocCod_->itemText(cbSocieta_->itemData(i).toInt()) == societa && !societa.isEmpty())
            cbSocieta_->setCurrentIndex(i);
    if (daElenco) {
        // Day and month of 0 leave their boxes empty.
        for (int i : {4, 5})
            if (NumeroCome<qint32>(ValoreCampo(c_.valore(i))) <= 0)
                c_.impostaValore(i, QString());
        mostraValori();
    }
    // The podiums follow the card in box 1, so they are reloaded each time an athlete is shown.
    CaricaPodi();
    // A typed card that belongs to an athlete opens her for change: say whose it is, so that
    // a new athlete's data are not typed over her.
    if (!daElenco && c_.modo() == ControlloreEditor::Variazione)
        MsgBox(QStringLiteral("TESSERA già abbinata all'Atleta\n")
                   + TestoCampo(ValoreCampo(c_.valore(2)), QStringLiteral(" "))
                   + QStringLiteral("\nI suoi dati sono pronti per la variazione"),
               Pulsanti::Ok, Icona::Informazione);
}

void AtletiGara::azionePropria()
{
    // The card-change and note-card buttons make sense only for a stored athlete. The generator is
    // hidden in every action mode.
    const bool variazione = c_.modo() == ControlloreEditor::Variazione;
    cmdModCod_->setVisible(variazione);
    cmdSkeda_->setVisible(variazione);
    cmdNewCod_->hide();
}

void AtletiGara::casellaCambiata(int i)
{
    // Boxes 4..6 map to campi[3..5], the birth fields. Each non-empty box sets an equality filter
    // on its field, and emptying it removes that filter.
    if (c_.modo() == ControlloreEditor::Elenco && i >= 4 && i <= 6) {
        // Birth numbers filter exactly, as typed (no two-digit expansion in list mode).
        const QString testo = casella(i)->text().trimmed();
        const QString nome = c_.descrizione().campi[i - 1].nome;
        if (testo.isEmpty())
            c_.rimuoviFiltro(nome);
        else
            c_.impostaFiltro(nome, {nome, ControlloreEditor::Confronto::Uguale, testo.toInt()});
    }
    if (c_.modo() == ControlloreEditor::Elenco && i == 2) {
        // The name reloads the list from its third character on (or when emptied).
        const int lunghezza = int(casella(2)->text().trimmed().size());
        // With one or two characters in the name box, only pulsante(1) is shown and the base
        // handling, which reloads the list, is skipped. For example "RO" waits, "ROS" reloads, and
        // an empty box reloads.
        if (lunghezza > 0 && lunghezza <= 2) {
            pulsante(1)->setVisible(true);
            return;
        }
    }
    FinestraEditor::casellaCambiata(i);
    // The generator is offered only while no card is typed.
    if (i == 1 && c_.modo() == ControlloreEditor::Elenco)
        cmdNewCod_->setVisible(casella(1)->text().trimmed().isEmpty());
}

void AtletiGara::campoLasciato(int i)
{
    // The birth boxes are checked here in every mode but list mode, replacing the base handling.
    if (c_.modo() != ControlloreEditor::Elenco && i >= 4 && i <= 6) {
        CaselleAtleta v = caselleDi(c_);
        const ErroreCampo e = ControllaCampoAtleta(i, v, AtletiInserimento, Oggi());
        // The check may rewrite the year in v[6]. The rewritten year is stored and shown before
        // any error is reported.
        if (v[6] != c_.valore(6)) {
            c_.impostaValore(6, v[6]);
            mostraValori();
        }
        if (e.fallito()) {
            // Checks are suspended so that moving the focus back to the faulty box does not fire
            // another check. Proc().Esito records which box failed.
            sospendiControlli(true);
            Proc().Esito = e.casella;
            MostraErroreCampo(e);
            daiFuoco(e.casella);
        }
        return;
    }
    FinestraEditor::campoLasciato(i);
}

bool AtletiGara::tastoFinestra(QKeyEvent* evento)
{
    // Esc on a combo clears its choice and, in list mode, refilters at once. Returning false lets
    // Esc go on to its usual handling.
    if (evento->key() == Qt::Key_Escape && (cbCateg_->hasFocus() || cbSocieta_->hasFocus())) {
        QComboBox* combo = cbCateg_->hasFocus() ? cbCateg_ : cbSocieta_;
        combo->setCurrentIndex(-1);
        if (c_.modo() == ControlloreEditor::Elenco)
            filtroCombo(combo, combo == cbCateg_ ? QStringLiteral("categoria") : QStringLiteral("societa"),
                        combo == cbCateg_ ? QStringLiteral("AtlCategoria") : QStringLiteral("AtlSocieta"));
        return false;
    }
    // Enter in the new-card box moves the focus to pulsante(3) and is consumed here.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && txtNew_->hasFocus()) {
        pulsante(3)->setFocus();
        return true;
    }
    return false;
}

void AtletiGara::filtroCombo(QComboBox* combo, const QString& nome, const QString& campo)
{
    // Outside list mode the selected code is used only by primaDiMemorizzare.
    if (c_.modo() != ControlloreEditor::Elenco) {
        return;   // in change and insert mode the choice is only the value to store
    }
    const bool societa = combo == cbSocieta_;
    const ValoreCampo codice = societa ? CodiceSelezionato(cbSocieta_, cbSocCod_, true)
                                       : CodiceSelezionato(cbCateg_, cbCatCod_, false);
    // Text is tested rather than the index, so a combo cleared by Esc removes its filter.
    if (combo->currentText().trimmed().isEmpty())
        c_.rimuoviFiltro(nome);
    else
        c_.impostaFiltro(nome, {campo, ControlloreEditor::Confronto::Uguale, codice.toQVariant()});
    // The list is sorted on the filtered field's column, using the same indices as d.campi: 6 for
    // category and 7 for club.
    c_.impostaColonnaOrdine(societa ? 7 : 6);
    ricarica();
}

void AtletiGara::ricarica()
{
    // The controller is loaded first, then the grid is refilled from it.
    c_.caricaElenco();
    riempiGriglia();
}

bool AtletiGara::primaDiMemorizzare()
{
    // Card-change mode never runs the ordinary store: it always returns false. On success it flags
    // fatto_ and clears the form, which restores the layout.
    if (c_.modo() == ModoCambioTessera) {
        if (CambiaTessera()) {
            fatto_ = true;
            pulisciMaschera(true);
        }
        return false;
    }
    CaselleAtleta v = caselleDi(c_);
    // The whole athlete is checked again, because a box can be left unchecked when the store
    // starts. The focus goes to the box of the first error found.
    const ErroreCampo e = ControllaAtleta(v, Oggi());
    if (e.fallito()) {
        MostraErroreCampo(e);
        daiFuoco(e.casella);
        return false;
    }
    // Stores the year as rewritten by the check, for example an expanded year.
    c_.impostaValore(6, v[6]);
    // A category picked in the combo replaces the stored one; no pick keeps it.
    if (cbCateg_->currentIndex() >= 0)
        c_.impostaValore(kCategoria, CodiceSelezionato(cbCateg_, cbCatCod_, false).testo());
    // The club is always taken from the combo, so no pick stores an empty code.
    c_.impostaValore(kSocieta, CodiceSelezionato(cbSocieta_, cbSocCod_, true).testo());
    // The birth serial is computed from the day, month and year boxes and stored as text in value
    // 9.
    c_.impostaValore(kData, QString::number(SerialeNascita(v)));
    mostraValori();
    // The card is looked up now: found, the name and birth date go to the other tables in
    // the store's transaction; in insert mode a stored card is refused.
    const QString tabella = c_.descrizione().tabella;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT AtlDescrizione, AtlData FROM ") + IdentificatoreSql(tabella)
                     + QStringLiteral(" WHERE AtlCodice = ? ORDER BY AtlCodice"),
                 {c_.valore(1).trimmed()})) {
        MostraErroriAdo();
        return false;
    }
    // trovato_ is set on every store and is read by the scriviCollegati hook during the store that
    // follows.
    trovato_ = rs.RecordCount() > 0;
    if (trovato_ && c_.modo() == ControlloreEditor::Inserimento) {
        MsgBox(QStringLiteral("TESSERA già abbinata all'Atleta\n") + TestoCampo(ValoreCampo(rs.Campo(0)), QStringLiteral(" "))
               + QStringLiteral("\nIl suo utilizzo non è possibile"));
        return false;
    }
    nomeMemorizzato_ = trovato_ ? rs.Campo(0).toString() : QString();
    dataMemorizzata_ = trovato_ ? NumeroCome<qint32>(ValoreCampo(rs.Campo(1))) : 0;
    // A new name over a stored athlete is asked first: No stores nothing.
    const QString nuovoNome = c_.valore(2).trimmed();
    // Names are compared trimmed and ignoring case, so a change of case alone does not prompt.
    if (trovato_ && nomeMemorizzato_.trimmed().compare(nuovoNome, Qt::CaseInsensitive) != 0
        && MsgBox(QStringLiteral("CONFERMI IL CAMBIO DEL NOMINATIVO DELL'ATLETA\n") + nomeMemorizzato_.trimmed()
                      + QStringLiteral("\nIN\n") + nuovoNome + QStringLiteral(" ?"),
                  Pulsanti::SiNo, Icona::Domanda, QString(), 2)
               != Risposta::Si) {
        daiFuoco(2);
        return false;
    }
    return true;
}

bool AtletiGara::CambiaTessera()
{
    const bool ok = brelta::CambiaTessera(suffisso_, casella(1)->text(), txtNew_->text());
    // A refused change keeps the card-change mode, with the new card selected for retyping.
    if (!ok) {
        txtNew_->setFocus();
        SelezionaTesto(txtNew_);
    }
    return ok;
}

bool AtletiGara::RiportaNominativo(const QString& vecchio, const QString& nuovo)
{
    // The athlete is found through the card currently in box 1.
    return brelta::RiportaNominativo(suffisso_, casella(1)->text(), vecchio, nuovo);
}

bool AtletiGara::RiportaDataNascita(qint32 vecchia, qint32 nuova)
{
    return brelta::RiportaDataNascita(suffisso_, casella(1)->text(), vecchia, nuova);
}

QString AtletiGara::NuovaTessera() { return brelta::NuovaTessera(c_.descrizione().tabella); }

void AtletiGara::genera()
{
    const QString tessera = NuovaTessera();
    // An empty result leaves the form unchanged.
    if (tessera.isEmpty())
        return;
    c_.impostaValore(1, tessera);
    mostraValori();
    // The generated card is looked up like a typed one.
    cercaChiave();
}

void AtletiGara::modificaTessera()
{
    // Only a stored athlete opened for change can have its card changed.
    if (c_.modo() != ControlloreEditor::Variazione)
        return;
    c_.impostaModo(ModoCambioTessera);
    etichettaAzione()->setText(QStringLiteral("MODIFICA TESSERA"));
    etichettaAzione()->setStyleSheet(QString());
    ColoraTesto(etichettaAzione(), 0xB400B4);
    cmdModCod_->hide();
    // Checks are suspended while the new-card box is on top, so the old boxes do not report
    // errors.
    sospendiControlli(true);
    const QPoint p = casella(1)->mapTo(this, QPoint(0, 0));
    // The box is placed in window coordinates over the card box, matching its size, so it covers
    // it exactly.
    txtNew_->setGeometry(p.x(), p.y(), casella(1)->width(), casella(1)->height());
    // "Nuova" covers the card's label, so the two never show one over the other.
    if (QLabel* etichettaTessera = etichetta(1)) {
        const QPoint e = etichettaTessera->mapTo(this, QPoint(0, 0));
        lbNew_->setGeometry(e.x(), e.y(), etichettaTessera->width(), etichettaTessera->height());
    } else {
        // Without a card label, "Nuova" goes just left of the box with a 4-pixel gap.
        lbNew_->move(p.x() - lbNew_->sizeHint().width() - 4, p.y());
    }
    txtNew_->clear();
    txtNew_->show();
    lbNew_->show();
    txtNew_->raise();
    lbNew_->raise();
    // Only the new-card box takes input. pulisciPropri enables the panel and grid again.
    pannelloCaselle()->setEnabled(false);
    griglia()->setEnabled(false);
    txtNew_->setFocus();
}

void AtletiGara::calendario()
{
    CaselleAtleta v = caselleDi(c_);
    qint32 data = SerialeNascita(v);
    // A missing or invalid birth date opens the calendar on today.
    if (data <= 0)
        data = qint32(SerialeDaData(Oggi()));
    const QPoint cursore = Proc().PosizioneCursore;
    // The calendar opens 600 twips right of and 1000 twips above the point where the button was
    // pressed.
    const qint32 scelta = arCal::ScegliData(data, QPoint(TwipsDaPixel(cursore.x()) + 600, TwipsDaPixel(cursore.y()) - 1000), this);
    const QDate d = GiornoDaSeriale(scelta);
    // Writes zero-padded text back into the boxes, so day 5 becomes "05" and year 987 becomes
    // "0987".
    c_.impostaValore(4, QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    c_.impostaValore(5, QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
    c_.impostaValore(6, QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')));
    mostraValori();
}

void AtletiGara::CaricaPodi()
{
    SvuotaGriglia(*podi_);
    const QList<PodioAtleta> podi = PodiAtleta(casella(1)->text());
    if (podi.isEmpty()) {
        podi_->hide();
        return;
    }
    podi_->setRows(int(podi.size()));
    for (int r = 0; r < podi.size(); ++r) {
        podi_->setTextMatrix(r, 0, QStringLiteral("%1").arg(podi[r].anno, 4, 10, QLatin1Char('0')));
        podi_->setTextMatrix(r, 1, podi[r].categoria);
        podi_->setTextMatrix(r, 2, podi[r].specialita);
        podi_->setCellBackColor(r, 1, ColoreDaValore(podi[r].coloreCategoria));
        podi_->setCellBackColor(r, 2, ColoreDaValore(podi[r].coloreSpecialita));
    }
    const int riga = podi_->RowHeight(0);
    // More than seven podiums show a seven-row area with a vertical bar, widened to 1650 twips.
    // Fewer fit exactly: three rows of 240 twips give 3 * 240 + 20 = 740 twips.
    if (podi.size() > 7) {
        podi_->setScrollBars(Griglia::Barre::Verticale);
        podi_->setFixedSize(PixelDaTwips(1650), PixelDaTwips(7 * riga + 30));
    } else {
        podi_->setScrollBars(Griglia::Barre::Nessuna);
        podi_->setFixedSize(PixelDaTwips(1380), PixelDaTwips(int(podi.size()) * riga + 20));
    }
    podi_->show();
}

} // namespace brelta
