/*
 * The competitions editor, built on the generic master-table editor. descrizioneGare describes the
 * BaseGara table to the base class: its ten fields, the joins that give the list its programme and
 * club names, and the key of year, programme and progressive. The constructor adds the key strip,
 * six date boxes and the club combo. The overridden hooks keep these widgets in step with the
 * controller c_ and its mode. In list mode, choosing a year, programme or club sets a named filter
 * on c_ and reloads the list; leaving the progressive box runs the key search. primaDiMemorizzare
 * checks the dates, picks the code and sets every value. The linked write registers the code, and
 * pulisciPropri then makes the programme-and-season tables.
 */
#include "competitions/moduli/GtbGara.h"

#include "competitions/Gare.h"
#include "competitions/TabelleStagione.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace brelta {

namespace {

// Controller values beyond the two boxes (column + 1).
enum { vCodice = 1, vAnno = 2, vProgramma = 3, vProgressivo = 4, vSocieta = 5, vGG = 6, vMM = 7, vAA = 8, vData1 = 9,
       vData2 = 10 };

// Gives the list text of the two date columns: a stored day serial becomes dd/MM/yy, and a serial
// of zero or less gives an empty cell.
QString dataBreve(const QVariant& v)
{
    const qint32 s = NumeroCome<qint32>(ValoreCampo(v));
    return s > 0 ? GiornoDaSeriale(s).toString(QStringLiteral("dd/MM/yy")) : QString();
}

// The order of campi fixes the controller value numbers in the enum above (field index + 1). It
// also fixes the indexes used below (0, 1, 2, 4, 8, 9). Adding or moving a field shifts all of
// them.
DescrizioneEditor descrizioneGare()
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("GtbGara");
    d.tabella = QStringLiteral("BaseGara");
    d.descrizioneDato = QStringLiteral("lla GARA");
    d.titolo = QStringLiteral("GESTIONE DATI BASE DELLE GARE");
    d.larghezzaMinima = 7300;
    d.altezzaMinima = 4800;
    auto campo = [](const char* nome, TipoValore v, const char* intestazione, int larghezza, Allineamento a) {
        CampoTabella c;
        c.nome = QString::fromLatin1(nome);
        c.valore = v;
        c.intestazione = QString::fromUtf8(intestazione);
        c.larghezzaColonna = larghezza;
        c.allineamento = a;
        return c;
    };
    const Allineamento centro = Allineamento::CentroCentro;
    // BasGG, BasMM and BasAA have no heading and a column width of 0. They are still written on
    // save (vGG, vMM, vAA), while the list shows the days through BasData1 and BasData2.
    d.campi = {campo("BasCodice", TipoValore::Intero, "COD.", 700, Allineamento::SinistraCentro),
               campo("BasAnno", TipoValore::Intero, "ANNO", 620, centro),
               campo("BasProgramma", TipoValore::Testo, "PROGRAMMA", 2740, Allineamento::Generale),
               campo("BasProgressivo", TipoValore::Intero, "PRG", 480, centro),
               campo("BasSocieta", TipoValore::Intero, "SOCIETA' OSPITANTE", 4500, Allineamento::Generale),
               campo("BasGG", TipoValore::Intero, "", 0, centro),
               campo("BasMM", TipoValore::Intero, "", 0, centro),
               campo("BasAA", TipoValore::Intero, "", 0, centro),
               campo("BasData1", TipoValore::Intero, "DATA INI", 1200, centro),
               campo("BasData2", TipoValore::Intero, "DATA FIN", 1200, centro)};
    d.campi[0].testoElenco = TestoCodiceQuattroCifre;
    d.campi[1].testoElenco = TestoCodiceQuattroCifre;
    d.campi[8].testoElenco = dataBreve;
    d.campi[9].testoElenco = dataBreve;
    // The code and the year are neither editable nor shown as generic boxes. The year comes from
    // cbAnno_ and the code from primaDiMemorizzare.
    d.campi[0].larghezzaMassima = 4;
    d.campi[0].abilitato = false;
    d.campi[0].visibile = false;
    d.campi[1].abilitato = false;
    d.campi[1].visibile = false;
    // With LEFT JOIN, a competition whose programme or club has no matching row is still listed.
    d.unioneElenco = QStringLiteral(" LEFT JOIN Programma ON Programma.ProCodice = \"BaseGara\".BasProgramma"
                                    " LEFT JOIN Societa ON Societa.SocCodice = \"BaseGara\".BasSocieta");
    d.campi[2].espressioneElenco = QStringLiteral("Programma.ProDescrizione");
    // A club code of 0 lists as empty text, whatever the join gives for it.
    d.campi[4].espressioneElenco = QStringLiteral("CASE WHEN \"BaseGara\".BasSocieta = 0 THEN '' ELSE Societa.SocDescrizione END");
    d.caselle = 2;
    d.regola = RegolaChiave::CodiceDigitato;
    d.caratteriChiave = false;
    // The business key: season year, programme, progressive; the code tells rows apart.
    d.chiave = {vAnno, vProgramma, vProgressivo};
    d.casellaCodice = vCodice;
    // The list sorts by first day by default. pulisciPropri restores this after a programme or
    // club search has switched it to GarProgressivo.
    d.colonnaOrdine = GarData1;
    d.casellaDopoChiave = 0;
    d.casellaRicercaChiave = 0;
    return d;
}

} // namespace

GtbGara::GtbGara(QWidget* parent) : FinestraEditor(descrizioneGare(), parent)
{
    // Its own boxes txt_[3..9] go into the base class's box grid: the key strip on row 0 across 12
    // columns, the code box on row 1, and the dates and club on row 2.
    QWidget* base = pannelloCaselle();
    QGridLayout* g = grigliaCaselle();
    const QFont courier = CarattereWindows(QStringLiteral("Courier"), 9.75);
    // The key widgets share one container, so azionePropria and pulisciPropri can disable and
    // enable the whole key at once.
    pctKey_ = new QWidget(base);
    pctKey_->setObjectName(QStringLiteral("pctKey"));
    auto* chiave = new QHBoxLayout(pctKey_);
    chiave->setContentsMargins(0, 0, 0, 0);
    auto combo = [&](const char* nome, QWidget* padre) {
        auto* c = new QComboBox(padre);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFont(courier);
        return c;
    };
    // Each box takes digits only and is watched by this form's eventFilter. A 4-character year box
    // is 620 twips wide and a 2-character box 380.
    auto casella = [&](int i, int massimo, QWidget* padre) {
        auto* t = new QLineEdit(padre);
        t->setObjectName(QStringLiteral("Txt%1").arg(i));
        t->setMaxLength(massimo);
        t->setAlignment(Qt::AlignCenter);
        t->setFont(courier);
        t->setFixedWidth(PixelDaTwips(massimo == 4 ? 620 : 380));
        InstallaFiltroTasti(t, FiltroTasti::Cifre);
        AttivaSelezioneTesto(t);
        t->installEventFilter(this);
        // A box holding text offers "&ANNULLA".
        connect(t, &QLineEdit::textEdited, this, [this, t] { pulsante(1)->setVisible(!t->text().trimmed().isEmpty()); });
        txt_[i] = t;
        return t;
    };
    cbAnno_ = combo("cbAnno", pctKey_);
    cbProgr_ = combo("cbProgr", pctKey_);
    cbPrgCod_ = combo("cbPrgCod", pctKey_);
    // The hidden combo is filled alongside cbProgr_ by CaricaComboTabella and read back by
    // CodiceSelezionato; the same holds for cbSocCod_ below.
    cbPrgCod_->hide();
    chiave->addWidget(new QLabel(QStringLiteral("Anno"), pctKey_));
    chiave->addWidget(cbAnno_);
    chiave->addWidget(new QLabel(QStringLiteral("Programma"), pctKey_));
    chiave->addWidget(cbProgr_, 1);
    chiave->addWidget(new QLabel(QStringLiteral("Progr."), pctKey_));
    chiave->addWidget(casella(3, 2, pctKey_));
    g->addWidget(pctKey_, 0, 0, 1, 12);
    g->addWidget(new QLabel(QStringLiteral("Date gara: da"), base), 2, 0);
    // Boxes 4..6 take grid columns 1..3, and box 6 is the four-digit year.
    for (int i = 4; i <= 6; ++i)
        g->addWidget(casella(i, i == 6 ? 4 : 2, base), 2, i - 3);
    g->addWidget(new QLabel(QStringLiteral("a"), base), 2, 4, Qt::AlignRight);
    // Boxes 7..9 take columns i - 2, after the "a" label in column 4: for example, box 7 goes to
    // column 5 and box 9, the year, to column 7.
    for (int i = 7; i <= 9; ++i)
        g->addWidget(casella(i, i == 9 ? 4 : 2, base), 2, i - 2);
    g->addWidget(new QLabel(QStringLiteral("Soc. ospitante"), base), 2, 8, Qt::AlignRight);
    cbSocieta_ = combo("cbSocieta", base);
    cbSocCod_ = combo("cbSocCod", base);
    cbSocCod_->hide();
    g->addWidget(cbSocieta_, 2, 9, 1, 3);
    // The code box: bold, right-aligned, shown in change mode only.
    QLineEdit* codice = FinestraEditor::casella(1);
    codice->setAlignment(Qt::AlignRight);
    g->addWidget(codice, 1, 1, Qt::AlignLeft);

    // activated is emitted only on a user's choice, so setCurrentIndex in mostraPropri and
    // pulisciPropri sets no filter.
    connect(cbAnno_, &QComboBox::activated, this, &GtbGara::sceltoAnno);
    connect(cbProgr_, &QComboBox::activated, this, &GtbGara::sceltoProgramma);
    connect(cbSocieta_, &QComboBox::activated, this, &GtbGara::sceltaSocieta);
}

// The list starts filtered on today's calendar year through annoScelto_, while the year combo
// shows its first entry.
void GtbGara::caricaPropri()
{
    cbAnno_->clear();
    for (const int anno : AnniStagione(Oggi()))
        cbAnno_->addItem(QString::number(anno));
    annoScelto_ = Oggi().year();
    cbAnno_->setCurrentIndex(0);
    CaricaComboTabella(cbProgr_, cbPrgCod_, QStringLiteral("Programma"), false);
    CaricaComboTabella(cbSocieta_, cbSocCod_, QStringLiteral("Societa"), true);
    c_.impostaFiltro(QStringLiteral("anno"), {QStringLiteral("BasAnno"), ControlloreEditor::Confronto::Uguale, annoScelto_});
}

void GtbGara::pulisciPropri()
{
    // Signals are blocked so that clearing the boxes fires no connected reaction.
    for (int i = 3; i <= 9; ++i) {
        const QSignalBlocker b(txt_[i]);
        txt_[i]->clear();
    }
    // With no programme chosen, cercaGara's currentIndex check stops any key search until a
    // programme is picked again.
    cbProgr_->setCurrentIndex(-1);
    cbSocieta_->setCurrentIndex(-1);
    pctKey_->setEnabled(true);
    FinestraEditor::casella(1)->hide();
    // Back to the year's whole list: the programme or club search is emptied.
    c_.rimuoviFiltro(QStringLiteral("programma"));
    c_.rimuoviFiltro(QStringLiteral("societa"));
    c_.impostaColonnaOrdine(GarData1);
    // suffissoSalvato_ is set only by the linked write after the code is registered. It is cleared
    // before the call, so each save makes its tables once.
    if (!suffissoSalvato_.isEmpty()) {
        // The store is committed: the programme-and-season tables still missing are made.
        const QString suffisso = suffissoSalvato_;
        suffissoSalvato_.clear();
        CreaTabelleProgrammaStagione(suffisso, Proc().ParametriProgramma);
    }
    // The focus is set after the current event work ends, and only if the controller is still in
    // list mode by then.
    QTimer::singleShot(0, this, [this] {
        if (c_.modo() == ControlloreEditor::Elenco)
            cbAnno_->setFocus();
    });
}

// In insert mode, only the date boxes are emptied, and the key the user typed stays. Otherwise,
// each combo is placed by the description of its stored code, then the progressive, both days and
// the code are shown.
void GtbGara::mostraPropri(bool)
{
    if (c_.modo() == ControlloreEditor::Inserimento) {
        for (int i = 4; i <= 9; ++i)
            txt_[i]->clear();
        return;
    }
    programmaScelto_ = c_.valore(vProgramma);
    cbProgr_->setCurrentIndex(IndiceInCombo(DescrizioneDaCodice(programmaScelto_, QStringLiteral("Programma")), cbProgr_));
    const qint32 societa = NumeroCome<qint32>(ValoreCampo(c_.valore(vSocieta)));
    cbSocieta_->setCurrentIndex(IndiceInCombo(DescrizioneSocieta(societa), cbSocieta_));
    txt_[3]->setText(c_.valore(vProgressivo));
    // The stored days, with four-digit years (a missing date comes back as 31/12/2099).
    const QDate d1 = GiornoDaSeriale(c_.valore(vData1).toInt());
    const QDate d2 = GiornoDaSeriale(c_.valore(vData2).toInt());
    // Row 0 is the first day and row 1 the last, each as day, month and year. The loop writes them
    // into boxes 4..6 and 7..9.
    const QString giorno[2][3] = {{TestoGiorno(d1), TestoMese(d1), TestoAnno(d1)},
                                  {TestoGiorno(d2), TestoMese(d2), TestoAnno(d2)}};
    for (int i = 0; i < 3; ++i) {
        txt_[4 + i]->setText(giorno[0][i]);
        txt_[7 + i]->setText(giorno[1][i]);
    }
    FinestraEditor::casella(1)->setText(c_.valore(vCodice));
}

// Runs when an edit starts. The code box is bold and shown only in change mode, with that mode's
// colour. The key strip is disabled so the key cannot change during the edit.
void GtbGara::azionePropria()
{
    QLineEdit* codice = FinestraEditor::casella(1);
    QFont f = codice->font();
    f.setBold(true);
    codice->setFont(f);
    codice->setVisible(c_.modo() == ControlloreEditor::Variazione);
    ImpostaSfondo(codice, c_.modo() == ControlloreEditor::Variazione ? ColoreVariazione : ColoreInserimento);
    pctKey_->setEnabled(false);
}

// The grid is filled after caricaElenco, so it shows the rows just fetched under the current
// filters.
void GtbGara::ricarica()
{
    c_.caricaElenco();
    riempiGriglia();
}

// The "anno" filter is replaced under the same name; any programme or club filter stays.
void GtbGara::sceltoAnno()
{
    annoScelto_ = cbAnno_->currentText().toInt();
    c_.impostaFiltro(QStringLiteral("anno"), {QStringLiteral("BasAnno"), ControlloreEditor::Confronto::Uguale, annoScelto_});
    ricarica();
}

void GtbGara::sceltoProgramma()
{
    // programmaScelto_ is updated in every mode because cercaGara and primaDiMemorizzare read it.
    // The filter and the reload happen in list mode only, sorted by progressive.
    programmaScelto_ = CodiceSelezionato(cbProgr_, cbPrgCod_, false).testo();
    if (c_.modo() != ControlloreEditor::Elenco)
        return;
    // One search value: the programme replaces a club search.
    c_.rimuoviFiltro(QStringLiteral("societa"));
    c_.impostaFiltro(QStringLiteral("programma"),
                     {QStringLiteral("BasProgramma"), ControlloreEditor::Confronto::Uguale, programmaScelto_});
    c_.impostaColonnaOrdine(GarProgressivo);
    ricarica();
}

void GtbGara::sceltaSocieta()
{
    // The club is kept in the controller in every mode, so cercaGara can carry it into insert
    // mode.
    const qint32 societa = NumeroCome<qint32>(CodiceSelezionato(cbSocieta_, cbSocCod_, true));
    c_.impostaValore(vSocieta, QString::number(societa));
    if (c_.modo() != ControlloreEditor::Elenco)
        return;
    c_.rimuoviFiltro(QStringLiteral("programma"));
    c_.impostaFiltro(QStringLiteral("societa"), {QStringLiteral("BasSocieta"), ControlloreEditor::Confronto::Uguale, societa});
    c_.impostaColonnaOrdine(GarProgressivo);
    ricarica();
}

// Runs only in list mode, with a progressive typed and a programme chosen. The key values are
// written before cercaChiave, which may leave list mode. The progressive is stored as a number, so
// " 07" becomes "7".
void GtbGara::cercaGara()
{
    if (c_.modo() != ControlloreEditor::Elenco || txt_[3]->text().trimmed().isEmpty() || cbProgr_->currentIndex() < 0)
        return;
    c_.impostaValore(vAnno, QString::number(annoScelto_));
    c_.impostaValore(vProgramma, programmaScelto_);
    c_.impostaValore(vProgressivo, QString::number(txt_[3]->text().trimmed().toInt()));
    // The club is read before the search so that it can be put back if insert mode begins.
    const QString societa = c_.valore(vSocieta);
    cercaChiave();
    if (c_.modo() == ControlloreEditor::Inserimento) {
        // Programme, progressive and host club stay as chosen.
        c_.impostaValore(vAnno, QString::number(annoScelto_));
        c_.impostaValore(vProgramma, programmaScelto_);
        c_.impostaValore(vProgressivo, QString::number(txt_[3]->text().trimmed().toInt()));
        c_.impostaValore(vSocieta, societa);
    }
}

// Leaving the progressive box starts the key search. Any other box is checked by
// ControllaCampoGara over a copy of boxes 3..9. The check may rewrite that box's text, which is
// written back with signals blocked.
void GtbGara::lasciata(int i)
{
    if (i == 3) {
        cercaGara();
        return;
    }
    CaselleGara caselle;
    for (int k = 3; k <= 9; ++k)
        caselle[k] = txt_[k]->text();
    const ErroreCampo e = ControllaCampoGara(i, caselle, Oggi());
    if (caselle[i] != txt_[i]->text()) {
        const QSignalBlocker b(txt_[i]);
        txt_[i]->setText(caselle[i]);
    }
    // The refused box is e.casella, which can differ from the box just left.
    if (e.fallito()) {
        // One failure, one box: leaving the box the focus is on now, to go back to the
        // refused one, checks nothing.
        Proc().Esito = e.esito;
        rifiutando_ = true;
        MostraErroreCampo(e);
        txt_[e.casella]->setFocus();
        rifiutando_ = false;
    }
}

bool GtbGara::eventFilter(QObject* oggetto, QEvent* evento)
{
    for (int i = 3; i <= 9; ++i) {
        if (oggetto != txt_[i])
            continue;
        if (evento->type() == QEvent::FocusIn) {
            // The help line of list mode, for an empty box.
            const bool aiuto = c_.modo() == ControlloreEditor::Elenco && txt_[i]->text().isEmpty();
            etichettaAiuto()->setText(aiuto ? QStringLiteral("Per la ricerca usare l'asterisco (*) per indicare "
                                                             "'qualsiasi carattere'")
                                            : QString());
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving a box is handled only after the event, and not when the window loses
            // activation, when a popup opens, when the focus goes to a Command1 button of the bar,
            // or while a refusal is being shown.
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            QWidget* verso = QApplication::focusWidget();
            const bool pulsante = verso && verso->objectName().startsWith(QStringLiteral("Command1"));
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !pulsante && !rifiutando_)
                QTimer::singleShot(0, this, [this, i] {
                    // The form may have closed before the deferred check runs.
                    if (isVisible())
                        lasciata(i);
                });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Up
                || k->key() == Qt::Key_Down) {
                // Keypad Enter counts as Return; SpostaFocus moves within boxes 3..9.
                int tasto = k->key() == Qt::Key_Enter ? int(Qt::Key_Return) : k->key();
                int indice = i;
                SpostaFocus(this, tasto, indice, 9, 3);
                return true;
            }
        } else if (evento->type() == QEvent::KeyRelease) {
            AvanzaSeCompleto(txt_[i]);
        }
        // An object matches one box at most. Every event, handled or not, still reaches the base
        // class filter, except the navigation keys returned above.
        break;
    }
    return FinestraEditor::eventFilter(oggetto, evento);
}

bool GtbGara::tastoFinestra(QKeyEvent* evento)
{
    // Home with no modifier jumps to the year combo; every other key returns false and is left to
    // the base class.
    if (evento->key() == Qt::Key_Home && evento->modifiers() == Qt::NoModifier) {
        cbAnno_->setFocus();
        return true;
    }
    return false;
}

void GtbGara::elimina()
{
    if (NumeroCome<qint32>(ValoreCampo(c_.valore(vCodice).trimmed()), 0) == 0)
        return;
    FinestraEditor::elimina();
}

// The steps run in order, and each failure returns before any value is set. The programme
// parameters are loaded, the dates are checked, and then the code is chosen. ContaGare counts rows
// with the same year, programme and progressive: a negative count is a database error, 0 gets a
// new code, and otherwise the code it found is kept.
bool GtbGara::primaDiMemorizzare()
{
    if (!CaricaParametriProgramma(programmaScelto_))
        return false;
    CaselleGara caselle;
    for (int k = 3; k <= 9; ++k)
        caselle[k] = txt_[k]->text();
    const ErroreCampo e = ControllaDateGara(caselle, Oggi());
    if (e.fallito()) {
        MostraErroreCampo(e);
        txt_[e.casella]->setFocus();
        return false;
    }
    // For example, a progressive typed as "05" is stored as 5.
    const int progressivo = caselle[3].trimmed().toInt();
    qint32 codice = 0;
    const int trovate = ContaGare(annoScelto_, programmaScelto_, progressivo, &codice);
    if (trovate < 0) {
        MostraErroriAdo();
        return false;
    }
    if (trovate == 0)
        codice = NuovoCodiceGara();
    c_.impostaValore(vCodice, QString::number(codice));
    c_.impostaValore(vAnno, QString::number(annoScelto_));
    c_.impostaValore(vProgramma, programmaScelto_);
    c_.impostaValore(vProgressivo, QString::number(progressivo));
    c_.impostaValore(vSocieta, CodiceSelezionato(cbSocieta_, cbSocCod_, true).testo());
    c_.impostaValore(vGG, QString::number(caselle[4].trimmed().toInt()));
    c_.impostaValore(vMM, QString::number(caselle[5].trimmed().toInt()));
    c_.impostaValore(vAA, QString::number(caselle[6].trimmed().toInt()));
    // Each date is stored as a serial built from its three boxes; GG, MM and AA hold only the
    // first day.
    c_.impostaValore(vData1, QString::number(SerialeDaSalvare(caselle[4], caselle[5], caselle[6])));
    c_.impostaValore(vData2, QString::number(SerialeDaSalvare(caselle[7], caselle[8], caselle[9])));
    const QString suffisso = SuffissoGara(programmaScelto_, annoScelto_);
    // The closure is set again on each save. suffissoSalvato_ is set only after the code is
    // registered, so a failed write makes no tables.
    c_.descrizione().scriviCollegati = [this, codice, suffisso](ControlloreEditor&, QString& errore) {
        // The code store rises in the same transaction, so no code is ever given twice.
        ErroriPasso errori;
        if (!RegistraCodiceGara(codice, errori)) {
            errore = PrimoErrore(errori).descrizione;
            return false;
        }
        suffissoSalvato_ = suffisso;
        return true;
    };
    return true;
}

} // namespace brelta
