/*
 * Builds and runs the general settings dialog: the constructor lays out the print password row,
 * the PDF printer panel, the five mail boxes and the zip row, then fills them from the
 * process-wide values and the settings file. The PDF buttons go through two replaceable seams, a
 * printer chooser and a DriverPdf, each kept in a function-local static with a default behind it.
 * Most changes stay in the boxes until conferma, which checks the mail account and the printer,
 * updates the process values and writes the listed settings through one FileIni load and save.
 * generatorePdf and a typed folder change some PDF process values at once. passwordMailDigitata_
 * makes a stored mail password be replaced rather than edited or shown.
 */
#include "shell/moduli/GesParGen.h"
#include "shell/moduli/GesPasWd.h"
#include "shell/moduli/GesPwdPrt.h"
#include "shell/moduli/RiquadroPdf.h"
#include "shell/ParametriPdf.h"
#include "shell/Password.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "stampanti/StampantiSistema.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Holds the chooser set through impostaSceltaStampante; while it is empty, generatorePdf falls
// back to SceltaStampantePredefinita.
SceltaStampante& sceltaStampante()
{
    static SceltaStampante s;
    return s;
}

// The installed driver, not owned here; nullptr selects the default below.
DriverPdf*& driverInstallato()
{
    static DriverPdf* d = nullptr;
    return d;
}

// The default driver's apri always succeeds and its other calls do nothing, except priorita, which
// hands back the current process value.
DriverPdf& driverPdf()
{
    static DriverPdf predefinito;
    return driverInstallato() ? *driverInstallato() : predefinito;
}

// A typing limit that never cuts a value already stored.
void riempi(QLineEdit* casella, const QString& testo, int limite)
{
    // Example: a stored 20-character value with limit 15 gets a limit of 20, so setText keeps it
    // whole; a 10-character value keeps the limit 15.
    casella->setMaxLength(std::max<int>(limite, testo.size()));
    casella->setText(testo);
}

void impostaIndice(QComboBox* lista, int indice)
{
    // An out-of-range stored index, such as 5 in a four-entry list, leaves the list with no entry
    // chosen rather than a wrong one.
    lista->setCurrentIndex(indice >= 0 && indice < lista->count() ? indice : -1);
}

// The chosen position, or the old value when nothing is chosen.
int indiceScelto(const QComboBox* lista, int vecchio)
{
    // Paired with impostaIndice, an out-of-range value read at load, left unchosen, is written
    // back unchanged.
    return lista->currentIndex() >= 0 ? lista->currentIndex() : vecchio;
}

// Counts moves made by the user or by the dialog itself; a focus change caused by another window,
// such as a message box appearing or closing, is not counted, so it neither reselects a box nor
// restarts the folder check.
bool spostamentoNelDialogo(Qt::FocusReason r)
{
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
           || r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

// What the print password box shows: never the password, only whether one is set.
const QString kMascheraPassword = QStringLiteral("########");

void mostra(const QString& testo) { MsgBox(testo, Pulsanti::Ok, Icona::Nessuna); }

} // namespace

// The default priority is the stored one, so with the default driver generatorePdf shows the
// priority unchanged.
int DriverPdf::priorita() const { return Proc().PrioritaPdf; }

QStringList StampantiDisponibili()
{
    // PDFCreator always comes first; a system printer is added only when no listed name matches it
    // ignoring case, so a system "pdfcreator" is not listed twice.
    QStringList nomi{QStringLiteral("PDFCreator")};
    for (const QString& n : NomiStampantiSistema())
        if (!nomi.contains(n, Qt::CaseInsensitive))
            nomi << n;
    return nomi;
}

QString SceltaStampantePredefinita(QWidget*, const QString& titolo, const QString& attuale)
{
    const QString domanda = QStringLiteral("Stampanti disponibili:\n   ")
                            + StampantiDisponibili().join(QStringLiteral("\n   "))
                            + QStringLiteral("\n\nNome della stampante:");
    const auto scelta = dialoghi().chiediTesto(titolo, domanda, attuale, false);
    // A cancelled box gives an empty name, and any answer loses its surrounding blanks.
    return scelta ? scelta->trimmed() : QString();
}

void GesParGen::impostaSceltaStampante(SceltaStampante scelta) { sceltaStampante() = std::move(scelta); }
void GesParGen::impostaDriverPdf(DriverPdf* driver) { driverInstallato() = driver; }

GesParGen::GesParGen(QWidget* parent) : Modulo(parent)
{
    // Fixed; cascades, the placement is not saved; its own keys first, then the common ones.
    VestiModulo(this, {.nome = QStringLiteral("GesParGen"), .titolo = QStringLiteral("GESTIONE PARAMETRI GENERALI"),
                       .tastiPropri = [this](QKeyEvent* e) { return tastiPropri(e); }});

    const QFont courier = CarattereWindows(QStringLiteral("Courier New"));
    auto etichetta = [this](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    // Every box made here gets Courier and the event filter, which selects its text when the focus
    // moves into it.
    auto casella = [this, &courier](int i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txt%1").arg(i));
        t->setFont(courier);
        t->installEventFilter(this);
        txt_[i] = t;
        return t;
    };
    auto pulsante = [this](const QString& nome, const QString& testo) {
        return PulsanteColorato(this, nome, testo);
    };

    auto* principale = new QVBoxLayout(this);

    // Print password
    auto* rigaPassword = new QHBoxLayout;
    rigaPassword->addWidget(etichetta(QStringLiteral("Label14"), QStringLiteral("PassWord per stampa Classifica")));
    // The box only shows whether a print password is set; it changes only through the &MODIFICA
    // button.
    casella(1)->setEnabled(false);
    ImpostaCarattereMaschera(txt_[1], QLatin1Char('#'));
    rigaPassword->addWidget(txt_[1]);
    auto* cmdModifica = pulsante(QStringLiteral("Command1"), QStringLiteral("&MODIFICA"));
    rigaPassword->addWidget(cmdModifica);
    principale->addLayout(rigaPassword);

    // PDF printer
    pdf_ = CreaRiquadroPdf(this, QStringLiteral("txt0"));
    // The folder box of the PDF panel doubles as txt_[0], the box for typing a folder; riempi
    // widens its limit of 31 for a longer folder.
    txt_[0] = pdf_.cartella;
    txt_[0]->setFont(courier);
    txt_[0]->setMaxLength(31);
    principale->addWidget(pdf_.Frame1);

    // Mail account
    auto* frame3 = new QGroupBox(QStringLiteral("Gestione Email"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* mail = new QGridLayout(frame3);
    struct CampoMail {
        int casella;
        int etichetta;
        const char* testo;
    };
    // Each entry pairs a box number with its label number; boxes 2 to 6 go into rows 0 to 4, and
    // box 4, the password, is masked below.
    const CampoMail campi[] = {{2, 10, "Server in Uscita"}, {3, 8, "Account"}, {4, 9, "PassWord"},
                               {5, 11, "Porta"}, {6, 12, "Mittente Email"}};
    int riga = 0;
    for (const CampoMail& c : campi) {
        mail->addWidget(etichetta(QStringLiteral("Label1%1").arg(c.etichetta), QString::fromUtf8(c.testo)), riga, 0);
        mail->addWidget(casella(c.casella), riga, 1);
        ++riga;
    }
    ImpostaCarattereMaschera(txt_[4], QLatin1Char('#'));
    principale->addWidget(frame3);

    // Zip program
    auto* rigaZip = new QHBoxLayout;
    cmdPathZip_ = pulsante(QStringLiteral("cmdPathZip"), QStringLiteral("WinZIP"));
    lbPathZip_ = etichetta(QStringLiteral("lbPathZip"), QString());
    lbPathZip_->setStyleSheet(QStringLiteral("background-color: #eeeeee;"));
    rigaZip->addWidget(cmdPathZip_);
    rigaZip->addWidget(lbPathZip_, 1);
    principale->addLayout(rigaZip);

    auto* rigaPulsanti = new QHBoxLayout;
    auto* conferma = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("cmdParam0"));
    conferma->setToolTip(QStringLiteral("Conferma la memorizzazione dei parametri impostati"));
    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmdParam1"));
    uscita->setToolTip(QStringLiteral("Uscita senza memorizzare i cambiamenti effettuati"));
    rigaPulsanti->addWidget(conferma);
    rigaPulsanti->addWidget(uscita);
    principale->addLayout(rigaPulsanti);

    connect(cmdModifica, &QPushButton::clicked, this, [this] { modificaPassword(); });
    connect(pdf_.cmdPrtPdf, &QPushButton::clicked, this, [this] { generatorePdf(); });
    connect(pdf_.cmdNoPrtAll, &QPushButton::clicked, this, [this] { nessunaStampantePdf(); });
    connect(pdf_.cmdPathSave, &QPushButton::clicked, this, [this] { scegliCartellaPdf(); });
    connect(cmdPathZip_, &QPushButton::clicked, this, [this] { scegliZip(); });
    connect(conferma, &QPushButton::clicked, this, [this] { this->conferma(); });
    // USCITA writes no file; values that generatorePdf or a typed folder already put into the
    // process values stay.
    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    // Any change to the stored mail password starts a new one (see tastiPropri).
    connect(txt_[4], &QLineEdit::textEdited, this, [this] {
        if (!passwordMailDigitata_) {
            passwordMailDigitata_ = true;
            txt_[4]->clear();
        }
    });

    // Load
    ValoriProcesso& p = Proc();
    // Esito 0 means no box has failed; conferma sets it to the first empty mail box.
    p.Esito = 0;
    CaricaPasswordStampa();
    // passwordStampa_ is a working copy: modificaPassword changes it and only a successful
    // conferma copies it back to the process values.
    passwordStampa_ = p.PasswordStampa;
    mascheraPasswordStampa();
    static const ChiaveIni chiaviMail[5] = {Impostazioni::EmailServer, Impostazioni::EmailUtente,
                                            Impostazioni::EmailPassword, Impostazioni::EmailPorta,
                                            Impostazioni::EmailMittente};
    static const int limitiMail[5] = {31, 31, 15, 5, 31};
    // i == 2 is box 4, the mail password, read through LeggiPasswordMail rather than as a plain
    // setting; the limits follow the order of chiaviMail.
    for (int i = 0; i < 5; ++i)
        riempi(txt_[i + 2], i == 2 ? LeggiPasswordMail() : LeggiImpostazione(chiaviMail[i]), limitiMail[i]);
    // With no stored password there is nothing to hide, so typing counts as new from the first key
    // and Ctrl+P may show it.
    passwordMailDigitata_ = txt_[4]->text().isEmpty();
    pdf_.lbPrtPdf->setText(p.StampantePdf);
    pdf_.lbPathSave->setText(p.CartellaPdf);
    lbPathZip_->setText(p.ProgrammaZip);
    // The WinZIP button is enabled only while the stored program path names no existing file.
    cmdPathZip_->setEnabled(!EsisteFile(p.ProgrammaZip, AttributoNormale, false));
    impostaIndice(pdf_.cbPdfLog, p.LogPdf);
    impostaIndice(pdf_.cbPdfConn, p.VerificaConnessionePdf);
    impostaIndice(pdf_.cbPdfPrior, p.PrioritaPdf);
    impostaIndice(pdf_.cbTimeOut, p.TimeoutPdf);
    mostraPannelloPdf(p.PdfAbilitato);
}

void GesParGen::mostraPannelloPdf(bool visibile)
{
    pdf_.pctPDF->setVisible(visibile);
}

void GesParGen::mascheraPasswordStampa()
{
    txt_[1]->setText(passwordStampa_.isEmpty() ? QString() : kMascheraPassword);
}

void GesParGen::modificaPassword()
{
    // GesPwdPrt takes its setup from static calls, so both come before the dialog is built.
    GesPwdPrt::plChiediPwd(false);
    GesPwdPrt::plFunzione(QString::fromLatin1(kChiavePasswordStampa));
    {
        // The dialog lives in its own scope, so it is destroyed before its result is read.
        GesPwdPrt dialogo(this);
        dialogo.exec();
    }
    const QString nuova = GesPwdPrt::pgNewPwd();
    // "!" leaves the working password as it was; any other value, even an empty one, replaces it
    // and updates the mask.
    if (nuova != QLatin1String("!")) {
        passwordStampa_ = nuova;
        mascheraPasswordStampa();
    }
}

void GesParGen::generatorePdf()
{
    ValoriProcesso& p = Proc();
    const SceltaStampante& scelta = sceltaStampante();
    const QString titolo = QStringLiteral("GENERATORE FILE PDF");
    const QString stampante = scelta ? scelta(this, titolo, pdf_.lbPrtPdf->text().trimmed())
                                     : SceltaStampantePredefinita(this, titolo, pdf_.lbPrtPdf->text().trimmed());
    pdf_.lbPrtPdf->setText(stampante);
    // Unlike the boxes, StampantePdf and PdfAbilitato change at once in the process values, not
    // only on conferma.
    p.StampantePdf = stampante.trimmed();
    p.PdfAbilitato = StampanteGeneraPdf(p.StampantePdf);
    mostraPannelloPdf(p.PdfAbilitato);
    if (!p.PdfAbilitato)
        return;
    DriverPdf& driver = driverPdf();
    // When the driver fails to start, the label and the panel are redrawn from the process values
    // the driver may have changed.
    if (!driver.apri()) {
        pdf_.lbPrtPdf->setText(p.StampantePdf);
        mostraPannelloPdf(p.PdfAbilitato);
        return;
    }
    const QString automatica = driver.cartellaAutomatica().trimmed();
    // The auto-save folder fills only an empty folder: with none set and an auto-save folder
    // "D:\Pdf", both CartellaPdf and the label become "D:\Pdf"; a folder already set is kept.
    if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty()) {
        p.CartellaPdf = automatica;
        pdf_.lbPathSave->setText(automatica);
    }
    p.PrioritaPdf = driver.priorita();
    impostaIndice(pdf_.cbPdfPrior, p.PrioritaPdf);
    driver.chiudi();
}

void GesParGen::nessunaStampantePdf()
{
    // Only the label and the panel change; the process values keep the old printer until conferma
    // reads the empty label.
    pdf_.lbPrtPdf->clear();
    mostraPannelloPdf(false);
}

void GesParGen::scegliCartellaPdf()
{
    const QString scelta = ScegliCartella(this, pdf_.lbPathSave->text(), QStringLiteral("Seleziona la Cartella desiderata"));
    // A cancelled or blank choice keeps the folder shown.
    if (!scelta.trimmed().isEmpty())
        pdf_.lbPathSave->setText(scelta);
}

void GesParGen::digitaCartellaPdf()
{
    // The folder shown is kept whole: a cut path could name another, existing folder.
    riempi(txt_[0], pdf_.lbPathSave->text(), 31);
    txt_[0]->show();
    txt_[0]->setFocus(Qt::OtherFocusReason);
}

void GesParGen::cartellaDigitataLasciata()
{
    // The flag turns away a second call while this one waits on its message box, and a call queued
    // after the box was hidden does nothing.
    if (cartellaInControllo_ || !txt_[0]->isVisible())
        return;
    cartellaInControllo_ = true;
    const QString cartella = txt_[0]->text().trimmed();
    // Example: typing an existing "C:\Dati" sets CartellaPdf through ImpostaSeparatoreFinale and
    // the label to "C:\Dati", then the box hides.
    if (!cartella.isEmpty() && EsisteCartella(cartella)) {
        // A folder typed here lasts for the run, as one chosen with the button.
        Proc().CartellaPdf = ImpostaSeparatoreFinale(cartella, false);
        pdf_.lbPathSave->setText(cartella);
    } else if (MsgBox(QStringLiteral("Cartella inesistente"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                      QStringLiteral("CARTELLA ERRATA"), 2)
               == Risposta::Riprova) {
        // Riprova gives the box back its focus and leaves it open; any other answer falls through,
        // hides it and keeps the folder as it was.
        txt_[0]->setFocus(Qt::OtherFocusReason);
        cartellaInControllo_ = false;
        return;
    }
    txt_[0]->hide();
    cartellaInControllo_ = false;
    pdf_.cmdPathSave->setFocus(Qt::OtherFocusReason);
    // The folder chooser opens even after a typed folder was accepted, starting from the label; a
    // blank choice there keeps it.
    scegliCartellaPdf();
}

void GesParGen::scegliZip()
{
    // The dialog starts at the root; a cancelled dialog gives an empty path and the old one stays.
    const QString scelto = dialoghi().scegliFileDaAprire(QStringLiteral("Programma di compressione WinZIP"),
                                                         QStringLiteral("/"), QStringLiteral("Eseguibili (*)"));
    if (!scelto.isEmpty())
        lbPathZip_->setText(scelto);
}

void GesParGen::conferma()
{
    ValoriProcesso& p = Proc();

    // The mail account: all five boxes or none.
    int primoVuoto = 0;
    // Example: server and account filled, the other three empty: vuoti 3, primoVuoto 4, so Esito
    // becomes 4 and the focus goes to the password box. Zero or five empty boxes pass.
    int vuoti = 0;
    for (int i = 2; i <= 6; ++i) {
        if (txt_[i]->text().trimmed().isEmpty()) {
            ++vuoti;
            if (primoVuoto == 0)
                primoVuoto = i;
        }
    }
    if (vuoti > 0 && vuoti < 5) {
        p.Esito = primoVuoto;
        mostra(QStringLiteral("GESIONE EMAIL INCOMPLETA\nCAMPO OBBLIGATORIO"));
        txt_[primoVuoto]->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The PDF printer: none, or a PDFCreator printer.
    const QString stampante = pdf_.lbPrtPdf->text().trimmed();
    // An empty label means no PDF printer and passes the check.
    if (!stampante.isEmpty() && !StampanteGeneraPdf(stampante)) {
        mostra(TestoStampantePdfNonValida());
        pdf_.cmdPrtPdf->setFocus(Qt::OtherFocusReason);
        return;
    }
    // These values, like the folder and priority below, reach the process values before the file
    // is written and stay even if writing fails.
    p.StampantePdf = stampante;
    p.PdfAbilitato = StampanteGeneraPdf(stampante);

    // The PDF folder and the printer's own options.
    p.CartellaPdf = ImpostaSeparatoreFinale(pdf_.lbPathSave->text(), false);
    p.PrioritaPdf = indiceScelto(pdf_.cbPdfPrior, p.PrioritaPdf);
    if (p.PdfAbilitato) {
        DriverPdf& driver = driverPdf();
        // If the driver does not start, no options are applied and conferma goes on.
        if (driver.apri()) {
            const QString automatica = driver.cartellaAutomatica().trimmed();
            if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty())
                p.CartellaPdf = automatica;
            driver.applicaOpzioni(p.PrioritaPdf);
            driver.chiudi();
        }
    }

    // The values, then the settings file in one write.
    const int timeoutPdf = indiceScelto(pdf_.cbTimeOut, p.TimeoutPdf);
    const int logPdf = indiceScelto(pdf_.cbPdfLog, p.LogPdf);
    const int verifica = indiceScelto(pdf_.cbPdfConn, p.VerificaConnessionePdf);
    const QString zip = lbPathZip_->text().trimmed();
    struct Voce {
        ChiaveIni chiave;
        QString valore;
    };
    // The mail password is stored as typed (blanks and all), in the form that reads back exactly.
    const Voce voci[] = {
        {Impostazioni::PasswordStampa, passwordStampa_},
        {Impostazioni::PdfStampante, p.StampantePdf},
        {Impostazioni::PdfTimeout, QString::number(timeoutPdf)},
        {Impostazioni::PdfLog, QString::number(logPdf)},
        {Impostazioni::PdfVerificaConnessione, QString::number(verifica)},
        {Impostazioni::EmailServer, txt_[2]->text().trimmed()},
        {Impostazioni::EmailUtente, txt_[3]->text().trimmed()},
        {Impostazioni::EmailPassword, ValorePasswordMail(txt_[4]->text())},
        {Impostazioni::EmailPorta, txt_[5]->text().trimmed()},
        {Impostazioni::EmailMittente, txt_[6]->text().trimmed()},
        {Impostazioni::EmailZip, zip},
    };
    FileIni file;
    // Any load state but Illeggibile lets the write go on; the first failing imposta stops the
    // rest, and the file is saved once, only after every entry was set.
    bool scritto = file.carica(p.FileIni) != FileIni::Stato::Illeggibile;
    for (const Voce& v : voci) {
        if (!scritto)
            break;
        scritto = file.imposta(sezioneDi(v.chiave), chiaveDi(v.chiave), v.valore);
    }
    // On failure the dialog stays open and the print password, PDF list values and zip path keep
    // their old process values.
    if (!scritto || !file.salva(p.FileIni)) {
        mostra(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DEI PARAMETRI\n") + p.FileIni);
        return;
    }
    p.PasswordStampa = passwordStampa_;
    p.TimeoutPdf = timeoutPdf;
    p.LogPdf = logPdf;
    p.VerificaConnessionePdf = verifica;
    p.ProgrammaZip = zip;
    accept();
}

void GesParGen::commutaPasswordMail()
{
    QLineEdit* t = txt_[4];
    // Hiding always works; showing works only for typed text, so with a loaded password
    // (passwordMailDigitata_ false) Ctrl+P in masked mode does nothing.
    if (t->echoMode() == QLineEdit::Normal)
        t->setEchoMode(QLineEdit::Password);
    else if (passwordMailDigitata_)  // the stored password is never shown
        t->setEchoMode(QLineEdit::Normal);
}

bool GesParGen::tastiPropri(QKeyEvent* evento)
{
    // Only Ctrl+P with no other modifier, whichever widget has the focus.
    if (evento->key() == Qt::Key_P && evento->modifiers() == Qt::ControlModifier) {
        commutaPasswordMail();
        return true;
    }
    QWidget* fuoco = QApplication::focusWidget();
    // The stored mail password is replaced, never edited: what is typed into it starts afresh,
    // so that showing the password being typed never shows the stored one.
    if (fuoco == txt_[4] && !passwordMailDigitata_) {
        const QString testo = evento->text();
        // Printable characters, Backspace, Delete, paste and cut change the content; arrows, Tab
        // and the like leave the stored password in place.
        const bool scrive = (!testo.isEmpty() && testo.at(0).isPrint()) || evento->key() == Qt::Key_Backspace
                            || evento->key() == Qt::Key_Delete || evento->matches(QKeySequence::Paste)
                            || evento->matches(QKeySequence::Cut);
        if (scrive) {
            txt_[4]->clear();
            passwordMailDigitata_ = true;
        }
    }
    // In the lists and text boxes Enter moves on; the Enter character is dropped.
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Limited to this window's line edits and lists; other widgets get false back and Enter takes
    // its usual way.
    if (invio && fuoco && fuoco->window() == this && (qobject_cast<QLineEdit*>(fuoco) || qobject_cast<QComboBox*>(fuoco))) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

bool GesParGen::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonDblClick:
        // Double-clicking the folder label opens txt_[0] for typing a folder.
        if (oggetto == pdf_.lbPathSave) {
            digitaCartellaPdf();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (auto* t = qobject_cast<QLineEdit*>(oggetto);
            t && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason())) {
            // Esito is reset so a failed mail box is forgotten once the user moves; the text is
            // selected so typing replaces it.
            Proc().Esito = 0;
            SelezionaTesto(t);
        }
        break;
    case QEvent::FocusOut:
        // The check is queued to run once the focus has settled; a focus loss caused by its own
        // message box has another reason and does not start it again.
        if (oggetto == txt_[0] && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason()))
            QTimer::singleShot(0, this, [this] { cartellaDigitataLasciata(); });
        break;
    default:
        break;
    }
    return Modulo::eventFilter(oggetto, evento);
}

} // namespace brelta
