/*
 * Shows where the program's folders are: seven pairs of caption and path labels filled from
 * TabellaCartelle and Proc(). When plModAmbiente is on, it also shows a list of environments and a
 * button to add one. Form_Load saves Proc().NumeroAmbiente, and RIPRISTINA and any closing other
 * than CONFERMA restore it. FILE INI opens GestINI on the settings file, and adding an environment
 * reloads the configuration, then rebuilds the list and the paths. The layout is in twips and is
 * redone on each resize.
 */
#include "shell/moduli/InfoPath.h"
#include "foundations/Configurazione.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "shell/Ambienti.h"
#include "shell/moduli/GestINI.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace brelta {

namespace {

struct StatoInfoPath {
    bool plModAmbiente = false;
};

StatoInfoPath& stato() { return ProprietaModulo<StatoInfoPath>(); }

// Positions of the design, in twips.
constexpr int kSinistraEtichette = 120;
constexpr int kLarghezzaEtichette = 1750;
constexpr int kSinistraValori = 1920;
constexpr int kPrimaRiga = 120;
// Rows are 330 apart and 300 high, and row i starts at 120 + 330 i. The seventh row (i = 6) spans
// 2100 to 2400, above the environment row at 2490.
constexpr int kPassoRiga = 330;
constexpr int kAltezzaRiga = 300;
constexpr int kCimaAmbienti = 2490;
constexpr int kAltezzaAmbienti = 360;
constexpr int kCimaPulsanti = 2970;
constexpr int kAltezzaPulsanti = 390;
constexpr int kLarghezzaPulsanti = 1650;
constexpr int kLarghezzaInterna = 7100;
constexpr int kAltezzaInterna = 3420;

QRect rettangolo(int sinistra, int cima, int larghezza, int altezza)
{
    return QRect(PixelDaTwips(sinistra), PixelDaTwips(cima), PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

} // namespace

void InfoPath::plModAmbiente(bool attiva) { stato().plModAmbiente = attiva; }

void InfoPath::azzeraProprieta() { stato() = StatoInfoPath{}; }

InfoPath::InfoPath(QWidget* parent)
    : Modulo(parent)
{
    // Sizable without minimise or maximise; cascades, saves its placement when it closes;
    // every key reaches the form first, then the common keys (F2 presses "&USCITA").
    VestiModulo(this, {.nome = QStringLiteral("InfoPath"),
                       .titolo = QStringLiteral("POSIZIONE DEI DATABASE E DEI FILE UTILIZZATI"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .carattere = QStringLiteral("Arial"),
                       .punti = 12,
                       .salvaPosizione = true});

    const QFont fisso = CarattereWindows(QStringLiteral("Courier New"), 11.25);
    for (int i = 0; i < 7; ++i) {
        // The rows follow the table's order, and the table must hold at least seven entries.
        Vimage_[i] = new QLabel(QString::fromLatin1(TabellaCartelle()[i].didascalia), this);
        Vimage_[i]->setObjectName(QStringLiteral("Vimage%1").arg(i));
        Path1_[i] = new QLabel(this);
        Path1_[i]->setObjectName(QStringLiteral("Path1%1").arg(i));
        Path1_[i]->setFont(fisso);
        Path1_[i]->setFrameShape(QFrame::Box);
        // A path can be selected with the mouse but not edited.
        Path1_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ColoraSfondo(Path1_[i], 0xFFFFFF);
    }

    cmdAmbiente_ = PulsanteColorato(this, QStringLiteral("cmdAmbiente"), QStringLiteral("&AMBIENTI"));
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));

    cmdFileINI_ = PulsanteColorato(this, QStringLiteral("cmdFileINI"), QStringLiteral("&FILE INI"), 0xC0FFFF);
    Command1_[0] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("Command10"));
    Command1_[1] = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command11"));
    Command1_[2] = PulsanteStandard(this, Pulsante::Ripristina, QStringLiteral("Command12"));
    for (QPushButton* b : {cmdFileINI_, Command1_[0], Command1_[1], Command1_[2]})
        b->setFont(CarattereWindows(QStringLiteral("Arial Narrow")));

    connect(cmdAmbiente_, &QPushButton::clicked, this, [this] { cmdAmbiente_Click(); });
    connect(cmdFileINI_, &QPushButton::clicked, this, [this] { cmdFileINI_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    resize(PixelDaTwips(kLarghezzaInterna), PixelDaTwips(kAltezzaInterna));
    disponi();
}

InfoPath::~InfoPath() = default;

void InfoPath::Form_Load()
{
    setWindowTitle(QStringLiteral("POSIZIONE DEI FILES - ") + Proc().FileIni);
    // Saved before anything can change the environment, for RIPRISTINA and for reject().
    numeroAmbienteIniziale_ = Proc().NumeroAmbiente;
    costruisciElenco();
    riempiCartelle();
}

void InfoPath::costruisciElenco()
{
    Combo1_->clear();
    // Without plModAmbiente the list and its button stay hidden and empty.
    if (!stato().plModAmbiente) {
        Combo1_->hide();
        cmdAmbiente_->hide();
        return;
    }
    const QList<VoceAmbiente> elenco = ElencoAmbienti();
    for (const VoceAmbiente& v : elenco)
        Combo1_->addItem(TestoVoceAmbiente(v), v.numero);
    // The list is kept sorted by its text, as the environments have always been shown.
    Combo1_->model()->sort(0);
    // The active environment's own entry, found by its number: environments with a blank
    // FILE have no entry, so a position in the list is not a number.
    const int attivo = Proc().NumeroAmbiente.trimmed().toInt();  // "" is [PATH], 0
    // An active number with no entry leaves nothing selected, since findData then returns -1.
    Combo1_->setCurrentIndex(Combo1_->findData(attivo));
    Combo1_->show();
    // The add button shows only while the list has at most eight entries.
    cmdAmbiente_->setVisible(Combo1_->count() <= 8);
}

void InfoPath::riempiCartelle()
{
    // The folders of the table that the box shows, in its order.
    for (int i = 0; i < 7; ++i)
        Path1_[i]->setText(Proc().*TabellaCartelle()[i].valore);
}

void InfoPath::cmdAmbiente_Click()
{
    // Nothing changes unless the access code is valid, a folder is chosen and the environment is
    // actually added.
    if (ChiediCodiceAccessoAmbienti() != EsitoCodiceAccesso::Valido)
        return;
    const QString cartella
        = ScegliCartella(this, CartellaInizialeNuovoAmbiente(), QStringLiteral("CARTELLA BASE DI BRELTA"));
    if (cartella.trimmed().isEmpty())
        return;
    // The settings file as it is now: the editor may have changed it since the list was built.
    if (AggiungiAmbiente(cartella, ElencoAmbienti()) != EsitoNuovoAmbiente::Aggiunto)
        return;
    // The configuration is reloaded first, then the list and the folders are rebuilt from it.
    CaricaConfigurazione();
    costruisciElenco();
    riempiCartelle();
}

void InfoPath::cmdFileINI_Click()
{
    // The editor gets the settings file in use; nothing shown here is refreshed when it returns.
    GestINI::plFileIni(Proc().FileIni);
    GestINI editor(this);
    editor.exec();
}

void InfoPath::Command1_Click(int indice)
{
    switch (indice) {
    case 0:  // &CONFERMA: every change is already in the settings file
        accept();
        break;
    case 1:  // &USCITA
        reject();
        break;
    case 2:  // &RIPRISTINA
        // Restores the environment held at opening and reloads its folders, leaving the dialog
        // open; the list's selection is not rebuilt.
        Proc().NumeroAmbiente = numeroAmbienteIniziale_;
        CaricaConfigurazione();
        riempiCartelle();
        break;
    }
}

void InfoPath::reject()
{
    // The environment is restored only when caricato() is true, as the saved value comes from
    // Form_Load.
    if (caricato())
        Proc().NumeroAmbiente = numeroAmbienteIniziale_;
    Modulo::reject();
}


void InfoPath::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A minimised window is neither laid out nor forced to its minimum size.
    if (isMinimized())
        return;
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
    disponi();
}

void InfoPath::disponi()
{
    const int interna = TwipsDaPixel(width());
    // Values and the list stretch with the width and leave 50 twips at the right; a width of 7100
    // gives 7100 − 1920 − 50 = 5130.
    const int larghezzaValori = std::max(0, interna - kSinistraValori - 50);
    for (int i = 0; i < 7; ++i) {
        const int cima = kPrimaRiga + i * kPassoRiga;
        Vimage_[i]->setGeometry(rettangolo(kSinistraEtichette, cima, kLarghezzaEtichette, kAltezzaRiga));
        Path1_[i]->setGeometry(rettangolo(kSinistraValori, cima, larghezzaValori, kAltezzaRiga));
    }
    cmdAmbiente_->setGeometry(rettangolo(kSinistraEtichette, kCimaAmbienti, kLarghezzaEtichette, kAltezzaAmbienti));
    Combo1_->setGeometry(rettangolo(kSinistraValori, kCimaAmbienti, larghezzaValori, kAltezzaAmbienti));
    // The buttons stand in screen order FILE INI, CONFERMA, RIPRISTINA, USCITA, each 1650 wide
    // with 120 between. The fourth starts at 120 + 3 × 1770 = 5430 and ends at 7080.
    QPushButton* fila[4] = {cmdFileINI_, Command1_[0], Command1_[2], Command1_[1]};
    for (int i = 0; i < 4; ++i)
        fila[i]->setGeometry(
            rettangolo(kSinistraEtichette + i * (kLarghezzaPulsanti + 120), kCimaPulsanti, kLarghezzaPulsanti, kAltezzaPulsanti));
}

} // namespace brelta
