#include "shell/InfoAiuto.h"
#include "shell/ControlloAggiornamenti.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace brelta {

namespace {

void infoProduttorePredefinito(QWidget* proprietario)
{
    RunFile(proprietario, Proc().CartellaProgramma + QStringLiteral("/InfoMarvo.exe"), QString(), QString(), 1);
}

AzioniInformazioni predefinite()
{
    return {[] { VerificaAggiornamenti(true); }, infoProduttorePredefinito, MostraInfoSistema};
}

AzioniInformazioni& azioni()
{
    static AzioniInformazioni a = predefinite();
    return a;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, const QRect& g)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(g);
    return l;
}

} // namespace

void impostaAzioniInformazioni(const AzioniInformazioni& nuove)
{
    if (nuove.verificaAggiornamenti)
        azioni().verificaAggiornamenti = nuove.verificaAggiornamenti;
    if (nuove.infoProduttore)
        azioni().infoProduttore = nuove.infoProduttore;
    if (nuove.infoSistema)
        azioni().infoSistema = nuove.infoSistema;
}

void ripristinaAzioniInformazioni() { azioni() = predefinite(); }

const AzioniInformazioni& azioniInformazioni() { return azioni(); }

QString TestoVersioneInformazioni(const QString& versioneCompleta)
{
    const QStringList p = versioneCompleta.split(QLatin1Char('.'));
    auto numero = [&p](int i) { return i < p.size() ? QString::number(p[i].toUInt()) : QStringLiteral("0"); };
    return QStringLiteral("Versione ") + numero(0) + QLatin1Char('.') + numero(1) + QLatin1Char('.') + numero(3);
}

// ---- frmAbout ----

frmAbout::frmAbout(QWidget* parent) : Modulo(parent)
{
    const QString titolo = Proc().NomeProgramma;
    // Fixed; cascades each time; its own keys (tastoProprio) before the common ones.
    VestiModulo(this, {.nome = QStringLiteral("frmAbout"),
                       .titolo = QStringLiteral(" Informazioni su ") + titolo,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoProprio(e); }});
    setFixedSize(362, 212);  // 5430 x 3180 twips

    auto* picIcon = etichetta(this, "picIcon", QString(), QRect(12, 12, 32, 32));
    QIcon icona = QApplication::windowIcon();
    if (icona.isNull())
        icona = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icona.pixmap(32, 32));

    auto* lblTitle = etichetta(this, "lblTitle", titolo, QRect(60, 10, 290, 24));
    lblTitle->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 12, true));
    ColoraTesto(lblTitle, 0x000080);

    lblVersion_ = etichetta(this, "lblVersion", TestoVersioneInformazioni(VersioneProgramma()),
                            QRect(160, 36, 190, 18));
    label1_ = etichetta(this, "Label1", QStringLiteral("Software realizzato da MARVO"), QRect(120, 56, 230, 18));
    for (QLabel* l : {lblVersion_, label1_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColoraTesto(l, 0x800000);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    auto* lblDescr1 = etichetta(this, "lblDescr1", QStringLiteral("Gestione delle gare di Ginnastica "),
                                QRect(12, 82, 340, 20));
    lblDescr1->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75, true));
    etichetta(this, "lblDescription",
              QStringLiteral("Gli elementi gestiti sono:\n   - Società, Atleti, Categorie, Giudici\n"
                             "   - Programmi, Specialità, Gare \n"),
              QRect(12, 104, 250, 70))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* cmdOK = PulsanteColorato(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(266, 140, 86, 26);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo_ = PulsanteColorato(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."));
    cmdSysInfo_->setGeometry(266, 174, 86, 26);
    connect(cmdSysInfo_, &QPushButton::clicked, this, [] { azioni().infoSistema(); });
}

// F2 closes; Enter and Esc press OK (Enter presses "&System Info..." while that button has
// the focus, as on any dialog with a default button); every other key goes to the common keys.
bool frmAbout::tastoProprio(QKeyEvent* e)
{
    const int k = e->key();
    const bool senza = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (senza && (k == Qt::Key_Return || k == Qt::Key_Enter) && cmdSysInfo_->hasFocus()) {
        cmdSysInfo_->click();
        return true;
    }
    if (senza && (k == Qt::Key_F2 || k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        accept();
        return true;
    }
    return false;
}

bool frmAbout::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (oggetto == lblVersion_) {
            azioni().verificaAggiornamenti();
            return true;
        }
        if (oggetto == label1_) {
            azioni().infoProduttore(this);
            return true;
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

// ---- Help ----

QList<GruppoAiuto> ContenutoAiuto()
{
    return {
        {QStringLiteral("TASTI D'USCITA"), QStringLiteral("#800000"),
         {{QStringLiteral(" ESCAPE"), QStringLiteral(" Annulla le operazioni in corso")},
          {QStringLiteral(" F2"), QStringLiteral(" Uscita dalla Funzione attuale")},
          {QStringLiteral(" Ctrl + F2"), QStringLiteral(" Uscita diretta forzata dal Programma")}}},
        {QStringLiteral("UTILITA'"), QStringLiteral("#000080"),
         {{QStringLiteral(" Ctrl + F"), QStringLiteral(" Ricerca di un file")},
          {QStringLiteral(" Ctrl + Shift + C "), QStringLiteral(" Calcolatrice")}}},
        {QStringLiteral("ASSISTENZA"), QStringLiteral("#008000"),
         {{QStringLiteral(" Ctrl + 0"), QStringLiteral(" Cattura il 'Desktop' e lo invia tramite Email")},
          {QStringLiteral(" Ctrl + 1"), QStringLiteral(" Cattura la 'Finestra' attiva e la invia tramite Email")}}},
        {QStringLiteral("PUNTEGGI"), QStringLiteral("#800080"),
         {{QStringLiteral("  0"), QStringLiteral(" Ha preso 0 (Zero) come punteggio")},
          {QStringLiteral("  P"), QStringLiteral(" Pulisce il punteggio inserito (come mai inserito)")},
          {QStringLiteral("  X"), QStringLiteral(" Non ha partecipato alla Gara")},
          {QStringLiteral("  *"), QStringLiteral(" Nel 'Nome' ricerca qualsiasi carattere  (asterisco)")},
          {QStringLiteral(" F11"), QStringLiteral("Cerca la stringa all'inizio del nome o su tutto il nome")},
          {QStringLiteral(" F12"), QStringLiteral("Cerca tutte le Atlete o solo quelle senza il punteggio")},
          {QStringLiteral(" Pag. Up"), QStringLiteral("Richiama l'ultimo punteggio inserito")},
          {QStringLiteral(" Pag. Down"), QStringLiteral("Si posiziona sulla Griglia dei Punteggi")}}},
        {QStringLiteral("CLASSIFICHE"), QStringLiteral("#0000ff"),
         {{QStringLiteral(" DoppioClick"), QStringLiteral(" Sul Punteggio per modificarlo")}}},
    };
}

Help::Help(QWidget* parent) : Modulo(parent)
{
    // Fixed; cascades each time; every key goes to the common keys (F2 presses "&USCITA").
    VestiModulo(this, {.nome = QStringLiteral("Help"), .titolo = QStringLiteral(" HELP")});

    constexpr int kSinistra = 4;
    constexpr int kLarghezzaTasto = 94;        // 1410 twips
    constexpr int kLarghezzaDescrizione = 331; // 4965 twips
    constexpr int kLarghezza = kSinistra * 2 + kLarghezzaTasto + kLarghezzaDescrizione;
    int y = 6;
    int nTitolo = 0;
    int nRiga = 0;
    for (const GruppoAiuto& g : ContenutoAiuto()) {
        auto* titolo = new QLabel(g.titolo, this);
        titolo->setObjectName(QStringLiteral("Label3%1").arg(nTitolo++));
        titolo->setAlignment(Qt::AlignCenter);
        titolo->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
        titolo->setStyleSheet(QStringLiteral("color: %1;").arg(g.colore));
        titolo->setGeometry(kSinistra, y, kLarghezza - 2 * kSinistra, 19);
        y += 21;
        for (const RigaAiuto& r : g.righe) {
            auto* tasto = new QLabel(r.tasto, this);
            tasto->setObjectName(QStringLiteral("Label1%1").arg(nRiga));
            tasto->setStyleSheet(QStringLiteral("background-color: #ffffc0; border: 1px solid gray;"));
            const QString t = r.tasto;
            const bool grande = t == QLatin1String("  0") || t == QLatin1String("  P") || t == QLatin1String(" DoppioClick");
            tasto->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), grande ? 9.75 : 8.25, true));
            tasto->setGeometry(kSinistra, y, kLarghezzaTasto, 19);
            auto* descrizione = new QLabel(r.descrizione, this);
            descrizione->setObjectName(QStringLiteral("Label2%1").arg(nRiga));
            descrizione->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
            descrizione->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75));
            descrizione->setGeometry(kSinistra + kLarghezzaTasto, y, kLarghezzaDescrizione, 19);
            y += 18;
            ++nRiga;
        }
        y += 6;
    }
    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command1"));
    uscita->setGeometry(kSinistra, y, kLarghezza - 2 * kSinistra, 28);
    connect(uscita, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kLarghezza, y + 34);
}

void MostraInformazioni(QWidget* proprietario)
{
    frmAbout box(proprietario);
    box.exec();
}

void MostraAiuto(QWidget* proprietario)
{
    Help box(proprietario);
    box.exec();
}

} // namespace brelta
