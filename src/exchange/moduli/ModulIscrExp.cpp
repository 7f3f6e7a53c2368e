/*
 * Builds the dispatch screen for the registration workbooks and drives it through invio_. The
 * header (status, competition, club box, four view options and command buttons) comes from
 * CostruisciPartiModuli, and a grid lists the clubs with their send mark. filtro() turns the club
 * box, the checked view and the sort state into a FiltroModuli. CaricaElencoModuli asks invio_ for
 * the rows and paints them, and every marking or generation goes through invio_ and then reloads
 * the list. bloccaEventi_ is state shared by the handlers: it mutes the club and view handlers
 * while the screen changes those widgets itself, and only the end of CaricaElencoModuli clears it
 * again.
 */
#include "exchange/moduli/ModulIscrExp.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "exchange/NomiModuli.h"
#include "exchange/moduli/InviaMail.h"
#include "exchange/moduli/PartiModuli.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "shell/ServiziSottosistemi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Shared by every instance of the screen. While it holds no function, inviaMail falls back to the
// mail window.
InvioMail g_invio;

// Columns 0 to 6 get captions and widths in Form_Load. Any table field past them becomes a hidden
// column.
constexpr int ColonneVisibili = 7;

} // namespace

void ModulIscrExp::impostaInvioMail(InvioMail invia) { g_invio = std::move(invia); }

ModulIscrExp::ModulIscrExp(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("ModulIscrExp"),
                       .titolo = QStringLiteral("MODULI PER LE ISCRIZIONI"),
                       .finestra = TipoFinestra::Ridimensionabile,
                       .salvaPosizione = true});

    // The view captions follow VistaModuli by index: filtro maps the checked option i to
    // VistaModuli(i), and the club handler checks option VistaModuli::Tutti by that same index.
    parti_ = CostruisciPartiModuli(this, QStringLiteral("&GENERA"), 0xC8D8C8,
                                   {"Da Generare", "Generati", "Da Inviare", "Tutti"}, this, false);
    auto* stato = parti_.stato;
    auto* base = parti_.base;
    auto* g = parti_.griglia;
    auto* gruppo = parti_.viste;
    g->addWidget(Etichetta(base, QStringLiteral("Label1"), QStringLiteral("Società")), 1, 0);
    g->addWidget(parti_.cbSocieta, 1, 1, 1, 11);
    g->addWidget(parti_.visualizza, 2, 0, 1, 8);
    auto* generaPer = new QGroupBox(QStringLiteral("Genera per"), base);
    generaPer->setObjectName(QStringLiteral("Frame2"));
    auto* rigaSelez = new QHBoxLayout(generaPer);
    // The array index matches the flag passed to marcaTutte: slot 1 marks every club and slot 0
    // marks none.
    cmdSelez_[1] = PulsanteColorato(generaPer, QStringLiteral("cmdSelez1"), QStringLiteral("&Tutte"));
    cmdSelez_[0] = PulsanteColorato(generaPer, QStringLiteral("cmdSelez0"), QStringLiteral("&Nessuna"));
    rigaSelez->addWidget(cmdSelez_[1]);
    rigaSelez->addWidget(cmdSelez_[0]);
    g->addWidget(generaPer, 2, 8, 1, 4);

    griglia_ = new Griglia(this);
    griglia_->setObjectName(QStringLiteral("FlxGrid1"));
    griglia_->setToolTip(QStringLiteral("Doppio clcik per Selezionare/Deselezionare"));
    griglia_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    griglia_->installEventFilter(this);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(stato);
    colonna->addWidget(base);
    colonna->addWidget(griglia_, 1);

    // comandi[0] closes the dialog, comandi[1] resets the selection and comandi[3] generates the
    // workbooks.
    connect(parti_.comandi[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(parti_.comandi[1], &QPushButton::clicked, this, &ModulIscrExp::AzzeraSelezione);
    connect(parti_.comandi[3], &QPushButton::clicked, this, &ModulIscrExp::Genera);
    connect(parti_.cmdGara, &QPushButton::clicked, this, &ModulIscrExp::ScegliGara);
    connect(cmdSelez_[1], &QPushButton::clicked, this, [this] { marcaTutte(true); });
    connect(cmdSelez_[0], &QPushButton::clicked, this, [this] { marcaTutte(false); });
    // Choosing a club resets the sort to the code column and switches to the "Tutti" view, so the
    // club is listed whatever its state. bloccaEventi_ stays set until CaricaElencoModuli ends, so
    // club or view signals raised during the reload are ignored.
    connect(parti_.cbSocieta, &QComboBox::activated, this, [this] {
        if (bloccaEventi_)
            return;
        bloccaEventi_ = true;
        colonnaOrdine_ = ModColCodice;
        parti_.opzioni[int(VistaModuli::Tutti)]->setChecked(true);
        CaricaElencoModuli();
    });
    // Index 0 fails filtro's currentIndex() > 0 test, so after a view change the list is not
    // narrowed to any club.
    connect(gruppo, &QButtonGroup::idClicked, this, [this] {
        if (bloccaEventi_)
            return;
        bloccaEventi_ = true;
        parti_.cbSocieta->setCurrentIndex(0);
        CaricaElencoModuli();
    });
    // The button and the horizontal position go to ordina, which itself decides whether the press
    // landed on the header.
    connect(griglia_, &Griglia::MouseDown, this, [this](int p, int, double x, double) { ordina(p, x); });
    connect(griglia_, &Griglia::DblClick, this, &ModulIscrExp::doppioClic);
    // Enter toggles the send mark of the current row. The key is zeroed through the reference so
    // that it is reported as handled.
    connect(griglia_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            tasto = 0;
            CambiaInvio(griglia_->Row());
        }
    });
}

// The sort state is reset on every load. When the table cannot be opened, the method returns
// before the grid is configured, and showEvent then closes the screen.
void ModulIscrExp::Form_Load()
{
    bloccaEventi_ = false;
    colonnaOrdine_ = ModColCodice;
    decrescente_ = false;
    colonnaUsata_ = -1;
    pulsanteUsato_ = 0;
    if (!invio_.apri())
        return;
    // Missing clubs are added before the count, so righeTabella_ includes them in the
    // "shown/total" label.
    invio_.InserisciSocietaMancanti();
    righeTabella_ = invio_.contaRighe();
    ImpostaColonne(*griglia_, {{"COD.", 590, -1},
                               {"SOCIETA'", 2400, -1},
                               {"X", 260, 4},
                               {"INVIATO", 1800, 4},
                               {"MAIL", 580, 4},
                               {"", 0, 4},
                               {"RICEVUTO", 1800, 4}});
    // As many columns as the table has fields; the ones past "RICEVUTO" stay hidden.
    griglia_->setCols(int(invio_.campi().size()));
    // For example, a table with 10 fields gives columns 7, 8 and 9 a width of 0.
    for (int c = ColonneVisibili; c < griglia_->Cols(); ++c) {
        griglia_->setColWidth(c, 0);
        griglia_->setColAlignment(c, Allineamento(4));
    }
    griglia_->setFixedCols(1);
    MostraTestataGara();
    CaricaComboTabella(parti_.cbSocieta, parti_.cbSocCod, QStringLiteral("Societa"), true);
    // Clears the club choice and loads the first list.
    AzzeraSelezione();
}

void ModulIscrExp::Form_Unload()
{
    RecordsetAdo().Close();
}

void ModulIscrExp::showEvent(QShowEvent* e)
{
    Modulo::showEvent(e);
    // Without its table the screen closes as soon as it is shown (the error was shown).
    if (!invio_.aperta()) {
        // reject is deferred through a zero timer so that it runs after the show has completed,
        // not inside showEvent.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    Attivazione();
}

// Runs again after the clubs form and after each mail, so the season's folders and the template
// are checked anew every time.
void ModulIscrExp::Attivazione()
{
    if (!invio_.aperta()) {
        reject();
        return;
    }
    generazioneAbilitata_ = true;
    const int anno = Proc().GaraAttiva.BasAnno;
    CreaCartella(CartellaInviati(Proc().CartellaIscrizioni, anno));
    CreaCartella(CartellaDaInviare(Proc().CartellaIscrizioni, anno));
    // With no template, generazioneAbilitata_ is false, and richiestaBase passes that flag on to
    // every generation.
    if (!EsisteFile(modello_, AttributoNormale, true)) {
        MsgBox(QStringLiteral("Non esiste il Modulo Base per la generazione\ndei 'Moduli di Iscrizione' da inviare"));
        generazioneAbilitata_ = false;
    }
}

void ModulIscrExp::MostraTestataGara()
{
    // modello_ changes only when MostraTestataModuli reports success; otherwise the previous
    // template path is kept.
    if (MostraTestataModuli(this))
        modello_ = ImpostaSeparatoreFinale(Proc().CartellaProgramma, true)
                   + NomeModelloIscrizioni(Proc().ParametriProgramma.ProSquadraSiNo != 0);
}

// societa stays unset when the club box is at index 0 or -1. If several options were checked, the
// last one in the loop would set the view.
FiltroModuli ModulIscrExp::filtro() const
{
    FiltroModuli f;
    if (parti_.cbSocieta->currentIndex() > 0)
        f.societa = NumeroCome<qint32>(CodiceSelezionato(parti_.cbSocieta, parti_.cbSocCod, true));
    for (int i = 0; i < 4; ++i)
        if (parti_.opzioni[i]->isChecked())
            f.vista = VistaModuli(i);
    f.colonnaOrdine = colonnaOrdine_;
    f.decrescente = decrescente_;
    return f;
}

// Each RigaModulo becomes one tab-joined line, and the lines are joined with '\r' for
// RiempiGriglia. Colours are then applied in the same row order. The label reads shown/total, for
// example "12/40".
void ModulIscrExp::CaricaElencoModuli()
{
    Clessidra clessidra;
    const QList<RigaModulo> righe = invio_.CaricaElencoModuli(filtro());
    righeElenco_ = int(righe.size());
    QStringList testo;
    for (const RigaModulo& r : righe)
        testo << r.celle(griglia_->Cols()).join(u'\t');
    RiempiGriglia(*griglia_, testo.join(u'\r'), righeElenco_);
    QList<QList<ColoreCelle>> colori;
    for (const RigaModulo& r : righe)
        colori << r.colori();
    ColoraElenco(*griglia_, colori);
    parti_.lbTot->setText(QString::number(righeElenco_) + u'/' + QString::number(righeTabella_));
    bloccaEventi_ = false;
}

// Clears the process outcome and message. Index -1 leaves the club box empty, so filtro applies no
// club.
void ModulIscrExp::AzzeraSelezione()
{
    Proc().Esito = 0;
    Proc().TestoMessaggio.clear();
    bloccaEventi_ = true;
    parti_.cbSocieta->setCurrentIndex(-1);
    CaricaElencoModuli();
}

// Does nothing on a header row, on a hidden grid or on an empty list. Any text other than "X" in
// the mark cell means the club gets marked. After the reload the same row index is reselected,
// clamped to the last row: for example, row 9 of a list that now has 8 rows becomes Rows()-1.
void ModulIscrExp::CambiaInvio(int riga)
{
    if (riga < griglia_->FixedRows() || !griglia_->isVisible() || righeElenco_ == 0)
        return;
    const bool marca = griglia_->TextMatrix(riga, ModColInvia) != QStringLiteral("X");
    const qint32 societa = NumeroCome<qint32>(ValoreCampo(griglia_->TextMatrix(riga, ModColCodice)));
    invio_.CambiaInvio(societa, marca);
    CaricaElencoModuli();
    if (griglia_->isVisible()) {
        const int r = qMin(riga, griglia_->Rows() - 1);
        griglia_->selezionaIntervallo(r, 0, r, ModColInviato);
    }
}

// A double click on the code column opens the clubs form for that club and then reruns
// Attivazione. Anywhere else it toggles the send mark.
void ModulIscrExp::doppioClic()
{
    const int riga = griglia_->MouseRow();
    if (riga < griglia_->FixedRows() || riga >= griglia_->Rows() || righeElenco_ == 0)
        return;
    if (griglia_->MouseCol() == ModColCodice) {
        GtbSocieta::setPlSoce(griglia_->TextMatrix(riga, ModColSocieta));
        MostraForm(QString::fromLatin1(NomiForm::GtbSocieta), this);
        Attivazione();
        return;
    }
    CambiaInvio(riga);
}

// Nothing changes unless the user answers Si. After marking, the generate command is made visible.
void ModulIscrExp::marcaTutte(bool marca)
{
    const QString domanda = marca ? QStringLiteral("Confermi l'invio dei Moduli a TUTTE le Società")
                                  : QStringLiteral("Confermi di non inviare nessun Modulo");
    if (MsgBox(domanda, Pulsanti::SiNo, Icona::Domanda, QString(), 1) != Risposta::Si)
        return;
    invio_.MarcaTutte(marca);
    CaricaElencoModuli();
    parti_.comandi[3]->show();
}

// Only header clicks on the six listed columns sort the list; the hidden empty-caption column does
// not. Repeating the same column with the same button is ignored and so saves a reload. Button 1
// sorts ascending, and any other button sorts descending.
void ModulIscrExp::ordina(int pulsante, double x)
{
    if (!ClicSuIntestazione(*griglia_, x))
        return;
    const int colonna = Proc().ColonnaMouse;
    const bool ordinabile = colonna == ModColCodice || colonna == ModColSocieta || colonna == ModColInvia
                            || colonna == ModColInviato || colonna == ModColMail || colonna == ModColRicevuto;
    if (!ordinabile || (colonna == colonnaUsata_ && pulsante == pulsanteUsato_))
        return;
    colonnaUsata_ = colonna;
    pulsanteUsato_ = pulsante;
    colonnaOrdine_ = colonna;
    decrescente_ = pulsante != 1;
    CaricaElencoModuli();
}

// The header texts are read from the screen's child labels by object name. A label that is not
// found yields an empty string.
RichiestaModulo ModulIscrExp::richiestaBase() const
{
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    const auto testo = [this](const char* nome) {
        const auto* l = findChild<QLabel*>(QString::fromLatin1(nome));
        return l ? l->text() : QString();
    };
    RichiestaModulo r;
    r.generazioneAbilitata = generazioneAbilitata_;
    r.modello = modello_;
    r.cartellaIscrizioni = Proc().CartellaIscrizioni;
    r.cartellaInviati = CartellaInviati(Proc().CartellaIscrizioni, gara.BasAnno);
    r.cartellaDaInviare = CartellaDaInviare(Proc().CartellaIscrizioni, gara.BasAnno);
    r.programma = testo("lbProgramma");
    r.progressivo = testo("lbProgr");
    r.data = testo("lbData");
    r.societaOrganizzatrice = testo("lbSocieta");
    r.anno = gara.BasAnno;
    r.progressivoGara = gara.BasProgressivo;
    r.numeroGare = gara.ProNumGare;
    return r;
}

// An installed g_invio receives the data directly. Otherwise the data goes into IngressiMail() and
// the window is shown. Either way the screen is reactivated afterwards.
int ModulIscrExp::inviaMail(const IngressiInviaMail& dati)
{
    int esito = 0;
    if (g_invio) {
        esito = g_invio(dati);
    } else {
        IngressiMail() = dati;
        esito = MostraInviaMail(this);
    }
    // The screen is active again once the mail window has closed.
    Attivazione();
    return esito;
}

// The rows are taken from the grid as displayed (code, club and mark), not from invio_. A hidden
// grid or an empty list passes no rows at all.
void ModulIscrExp::Genera()
{
    bloccaEventi_ = true;
    QList<RigaGenerazione> righe;
    if (griglia_->isVisible())
        for (int r = griglia_->FixedRows(); r < griglia_->Rows() && righeElenco_ > 0; ++r)
            righe.append({griglia_->TextMatrix(r, ModColCodice), griglia_->TextMatrix(r, ModColSocieta),
                          griglia_->TextMatrix(r, ModColInvia)});
    {
        Clessidra clessidra;
        // The hourglass is scoped so that it ends before the selection is reset.
        invio_.Genera(righe, richiestaBase(), [this](const IngressiInviaMail& d) { return inviaMail(d); });
    }
    AzzeraSelezione();
    bloccaEventi_ = false;
}

// The competition choice is cleared before ChkGara is shown. If the new table cannot be opened,
// the total drops to 0 and Attivazione is skipped.
void ModulIscrExp::ScegliGara()
{
    ImpostaSceltaGara(std::nullopt);
    MostraForm(QString::fromLatin1(NomiForm::ChkGara), this);
    // The chosen competition is used for everything at once: its header, its programme's
    // table and its season's folders.
    MostraTestataGara();
    if (invio_.apri()) {
        invio_.InserisciSocietaMancanti();
        righeTabella_ = invio_.contaRighe();
        Attivazione();
    } else {
        righeTabella_ = 0;
    }
    AzzeraSelezione();
}

// A press on the close, reset or generate button sets bloccaEventi_ before the click is handled.
// Focus entering the club box clears it again. Enter in the club box reloads with the code sort,
// moves focus to the grid, selects the whole of row 1, and is consumed by returning true.
bool ModulIscrExp::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress
        && (oggetto == parti_.comandi[0] || oggetto == parti_.comandi[1] || oggetto == parti_.comandi[3]))
        bloccaEventi_ = true;
    if (oggetto == parti_.cbSocieta && evento->type() == QEvent::FocusIn)
        bloccaEventi_ = false;
    if (oggetto == parti_.cbSocieta && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            colonnaOrdine_ = ModColCodice;
            CaricaElencoModuli();
            if (griglia_->isVisible() && righeElenco_ > 0) {
                griglia_->setFocus();
                griglia_->selezionaIntervallo(1, 0, 1, griglia_->Cols() - 1);
            }
            return true;
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

// Keeps the window at no less than larghezzaMinima_ by altezzaMinima_ after each resize.
void ModulIscrExp::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

} // namespace brelta
