#include "shell/moduli/GesParGen.h"
#include "shell/moduli/GesPasWd.h"
#include "shell/moduli/GesPwdPrt.h"
#include "shell/Password.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

SceltaStampante& sceltaStampante()
{
    static SceltaStampante s;
    return s;
}

DriverPdf*& driverInstallato()
{
    static DriverPdf* d = nullptr;
    return d;
}

DriverPdf& driverPdf()
{
    static DriverPdf predefinito;
    return driverInstallato() ? *driverInstallato() : predefinito;
}

bool stampanteGeneraPdf(const QString& nome) { return nome.left(10).toUpper() == QLatin1String("PDFCREATOR"); }

// A typing limit that never cuts a value already stored.
void riempi(QLineEdit* casella, const QString& testo, int limite)
{
    casella->setMaxLength(std::max<int>(limite, testo.size()));
    casella->setText(testo);
}

void impostaIndice(QComboBox* lista, int indice)
{
    lista->setCurrentIndex(indice >= 0 && indice < lista->count() ? indice : -1);
}

// The chosen position, or the old value when nothing is chosen.
int indiceScelto(const QComboBox* lista, int vecchio)
{
    return lista->currentIndex() >= 0 ? lista->currentIndex() : vecchio;
}

bool spostamentoNelDialogo(Qt::FocusReason r)
{
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
           || r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

// What the print password box shows: never the password, only whether one is set.
const QString kMascheraPassword = QStringLiteral("########");

void mostra(const QString& testo) { MsgBox(testo, Pulsanti::Ok, Icona::Nessuna); }

} // namespace

int DriverPdf::priorita() const { return Proc().PrioritaPdf; }

QStringList StampantiDisponibili()
{
    QStringList nomi{QStringLiteral("PDFCreator")};
    for (const QString& n : QPrinterInfo::availablePrinterNames())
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
    auto lista = [this](const QString& nome, const QStringList& voci) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->addItems(voci);
        c->installEventFilter(this);
        return c;
    };

    auto* principale = new QVBoxLayout(this);

    // Print password
    auto* rigaPassword = new QHBoxLayout;
    rigaPassword->addWidget(etichetta(QStringLiteral("Label14"), QStringLiteral("PassWord per stampa Classifica")));
    casella(1)->setEnabled(false);
    ImpostaCarattereMaschera(txt_[1], QLatin1Char('#'));
    rigaPassword->addWidget(txt_[1]);
    auto* cmdModifica = pulsante(QStringLiteral("Command1"), QStringLiteral("&MODIFICA"));
    rigaPassword->addWidget(cmdModifica);
    principale->addLayout(rigaPassword);

    // PDF printer
    auto* frame1 = new QGroupBox(QStringLiteral("Gestione salvataggi in PDF"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; font-weight: bold; }"));
    auto* pdf = new QGridLayout(frame1);
    cmdPrtPdf_ = pulsante(QStringLiteral("cmdPrtPdf"), QStringLiteral("&Generatore PDF"));
    cmdPrtPdf_->setToolTip(QStringLiteral("Seleziona la 'Stampante Virtuale' che genera i file PDF (se installata)"));
    lbPrtPdf_ = etichetta(QStringLiteral("lbPrtPdf"), QString());
    lbPrtPdf_->setStyleSheet(QStringLiteral("background-color: #f3f3f3;"));
    auto* cmdNoPrtAll = pulsante(QStringLiteral("cmdNoPrtAll"), QStringLiteral("X"));
    cmdNoPrtAll->setToolTip(QStringLiteral("Disabilitazione dei salvataggi in PDF"));
    pdf->addWidget(cmdPrtPdf_, 0, 0);
    pdf->addWidget(lbPrtPdf_, 0, 1);
    pdf->addWidget(cmdNoPrtAll, 0, 2);

    pctPDF_ = new QWidget(frame1);
    pctPDF_->setObjectName(QStringLiteral("pctPDF"));
    auto* opzioni = new QGridLayout(pctPDF_);
    opzioni->setContentsMargins(0, 0, 0, 0);
    cmdPathSave_ = pulsante(QStringLiteral("cmdPathSave"), QStringLiteral("&Dove salvare i PDF"));
    cmdPathSave_->setToolTip(QStringLiteral("Seleziona la cartella base dove salvare definitivamente i file PDF"));
    lbPathSave_ = etichetta(QStringLiteral("lbPathSave"), QString());
    lbPathSave_->setToolTip(QStringLiteral("Cartella base dove salvare definitivamente i file PDF"));
    lbPathSave_->installEventFilter(this);
    casella(0)->hide();
    txt_[0]->setMaxLength(31);
    opzioni->addWidget(cmdPathSave_, 0, 0);
    opzioni->addWidget(lbPathSave_, 0, 1, 1, 3);
    opzioni->addWidget(txt_[0], 0, 1, 1, 3);
    cbPdfPrior_ = lista(QStringLiteral("cbPdfPrior"),
                        {QStringLiteral("bassa"), QStringLiteral("media"), QStringLiteral("alta"), QStringLiteral("real time")});
    cbTimeOut_ = lista(QStringLiteral("cbTimeOut"), {QStringLiteral(" 5 sec."), QStringLiteral("10 sec."),
                                                      QStringLiteral("15 sec."), QStringLiteral("20 sec.")});
    cbTimeOut_->setToolTip(QStringLiteral("Tempo di attesa prima di cancellare il per il file PDF temporaneo"));
    cbPdfLog_ = lista(QStringLiteral("cbPdfLog"), {QStringLiteral("NO"), QStringLiteral("SI")});
    cbPdfLog_->setToolTip(QStringLiteral("Attiva il file di 'log' delle operazioni di salvataggio automatico in PDF"));
    cbPdfConn_ = lista(QStringLiteral("cbPdfConn"), {QStringLiteral("NO"), QStringLiteral("SI")});
    opzioni->addWidget(etichetta(QStringLiteral("Label2"), QStringLiteral("Priorità del processo")), 1, 0);
    opzioni->addWidget(cbPdfPrior_, 1, 1);
    opzioni->addWidget(etichetta(QStringLiteral("Label17"), QStringLiteral("TimeOut:")), 1, 2);
    opzioni->addWidget(cbTimeOut_, 1, 3);
    opzioni->addWidget(etichetta(QStringLiteral("lbLogPDF"), QStringLiteral("Attiva il Log di stampa")), 2, 0);
    opzioni->addWidget(cbPdfLog_, 2, 1);
    opzioni->addWidget(etichetta(QStringLiteral("lbChkCnt"), QStringLiteral("Verifica Connessione")), 2, 2);
    opzioni->addWidget(cbPdfConn_, 2, 3);
    pdf->addWidget(pctPDF_, 1, 0, 1, 3);
    principale->addWidget(frame1);

    // Mail account
    auto* frame3 = new QGroupBox(QStringLiteral("Gestione Email"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* mail = new QGridLayout(frame3);
    struct CampoMail {
        int casella;
        int etichetta;
        const char* testo;
    };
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
    connect(cmdPrtPdf_, &QPushButton::clicked, this, [this] { generatorePdf(); });
    connect(cmdNoPrtAll, &QPushButton::clicked, this, [this] { nessunaStampantePdf(); });
    connect(cmdPathSave_, &QPushButton::clicked, this, [this] { scegliCartellaPdf(); });
    connect(cmdPathZip_, &QPushButton::clicked, this, [this] { scegliZip(); });
    connect(conferma, &QPushButton::clicked, this, [this] { this->conferma(); });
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
    p.Esito = 0;
    CaricaPasswordStampa();
    passwordStampa_ = p.PasswordStampa;
    mascheraPasswordStampa();
    static const ChiaveIni chiaviMail[5] = {Impostazioni::EmailServer, Impostazioni::EmailUtente,
                                            Impostazioni::EmailPassword, Impostazioni::EmailPorta,
                                            Impostazioni::EmailMittente};
    static const int limitiMail[5] = {31, 31, 15, 5, 31};
    for (int i = 0; i < 5; ++i)
        riempi(txt_[i + 2], i == 2 ? LeggiPasswordMail() : LeggiImpostazione(chiaviMail[i]), limitiMail[i]);
    passwordMailDigitata_ = txt_[4]->text().isEmpty();
    lbPrtPdf_->setText(p.StampantePdf);
    lbPathSave_->setText(p.CartellaPdf);
    lbPathZip_->setText(p.ProgrammaZip);
    cmdPathZip_->setEnabled(!EsisteFile(p.ProgrammaZip, AttributoNormale, false));
    impostaIndice(cbPdfLog_, p.LogPdf);
    impostaIndice(cbPdfConn_, p.VerificaConnessionePdf);
    impostaIndice(cbPdfPrior_, p.PrioritaPdf);
    impostaIndice(cbTimeOut_, p.TimeoutPdf);
    mostraPannelloPdf(p.PdfAbilitato);
}

void GesParGen::mostraPannelloPdf(bool visibile)
{
    pctPDF_->setVisible(visibile);
}

void GesParGen::mascheraPasswordStampa()
{
    txt_[1]->setText(passwordStampa_.isEmpty() ? QString() : kMascheraPassword);
}

void GesParGen::modificaPassword()
{
    GesPwdPrt::plChiediPwd(false);
    GesPwdPrt::plFunzione(QString::fromLatin1(kChiavePasswordStampa));
    {
        GesPwdPrt dialogo(this);
        dialogo.exec();
    }
    const QString nuova = GesPwdPrt::pgNewPwd();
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
    const QString stampante = scelta ? scelta(this, titolo, lbPrtPdf_->text().trimmed())
                                     : SceltaStampantePredefinita(this, titolo, lbPrtPdf_->text().trimmed());
    lbPrtPdf_->setText(stampante);
    p.StampantePdf = stampante.trimmed();
    p.PdfAbilitato = stampanteGeneraPdf(p.StampantePdf);
    mostraPannelloPdf(p.PdfAbilitato);
    if (!p.PdfAbilitato)
        return;
    DriverPdf& driver = driverPdf();
    if (!driver.apri()) {
        lbPrtPdf_->setText(p.StampantePdf);
        mostraPannelloPdf(p.PdfAbilitato);
        return;
    }
    const QString automatica = driver.cartellaAutomatica().trimmed();
    if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty()) {
        p.CartellaPdf = automatica;
        lbPathSave_->setText(automatica);
    }
    p.PrioritaPdf = driver.priorita();
    impostaIndice(cbPdfPrior_, p.PrioritaPdf);
    driver.chiudi();
}

void GesParGen::nessunaStampantePdf()
{
    lbPrtPdf_->clear();
    mostraPannelloPdf(false);
}

void GesParGen::scegliCartellaPdf()
{
    const QString scelta = ScegliCartella(this, lbPathSave_->text(), QStringLiteral("Seleziona la Cartella desiderata"));
    if (!scelta.trimmed().isEmpty())
        lbPathSave_->setText(scelta);
}

void GesParGen::digitaCartellaPdf()
{
    // The folder shown is kept whole: a cut path could name another, existing folder.
    riempi(txt_[0], lbPathSave_->text(), 31);
    txt_[0]->show();
    txt_[0]->setFocus(Qt::OtherFocusReason);
}

void GesParGen::cartellaDigitataLasciata()
{
    if (cartellaInControllo_ || !txt_[0]->isVisible())
        return;
    cartellaInControllo_ = true;
    const QString cartella = txt_[0]->text().trimmed();
    if (!cartella.isEmpty() && EsisteCartella(cartella)) {
        // A folder typed here lasts for the run, as one chosen with the button.
        Proc().CartellaPdf = ImpostaSeparatoreFinale(cartella, false);
        lbPathSave_->setText(cartella);
    } else if (MsgBox(QStringLiteral("Cartella inesistente"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                      QStringLiteral("CARTELLA ERRATA"), 2)
               == Risposta::Riprova) {
        txt_[0]->setFocus(Qt::OtherFocusReason);
        cartellaInControllo_ = false;
        return;
    }
    txt_[0]->hide();
    cartellaInControllo_ = false;
    cmdPathSave_->setFocus(Qt::OtherFocusReason);
    scegliCartellaPdf();
}

void GesParGen::scegliZip()
{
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
    const QString stampante = lbPrtPdf_->text().trimmed();
    if (!stampante.isEmpty() && !stampanteGeneraPdf(stampante)) {
        mostra(QStringLiteral("LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO\nPDFCreator"));
        cmdPrtPdf_->setFocus(Qt::OtherFocusReason);
        return;
    }
    p.StampantePdf = stampante;
    p.PdfAbilitato = stampanteGeneraPdf(stampante);

    // The PDF folder and the printer's own options.
    p.CartellaPdf = ImpostaSeparatoreFinale(lbPathSave_->text(), false);
    p.PrioritaPdf = indiceScelto(cbPdfPrior_, p.PrioritaPdf);
    if (p.PdfAbilitato) {
        DriverPdf& driver = driverPdf();
        if (driver.apri()) {
            const QString automatica = driver.cartellaAutomatica().trimmed();
            if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty())
                p.CartellaPdf = automatica;
            driver.applicaOpzioni(p.PrioritaPdf);
            driver.chiudi();
        }
    }

    // The values, then the settings file in one write.
    const int timeoutPdf = indiceScelto(cbTimeOut_, p.TimeoutPdf);
    const int logPdf = indiceScelto(cbPdfLog_, p.LogPdf);
    const int verifica = indiceScelto(cbPdfConn_, p.VerificaConnessionePdf);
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
    bool scritto = file.carica(p.FileIni) != FileIni::Stato::Illeggibile;
    for (const Voce& v : voci) {
        if (!scritto)
            break;
        scritto = file.imposta(sezioneDi(v.chiave), chiaveDi(v.chiave), v.valore);
    }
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
    if (t->echoMode() == QLineEdit::Normal)
        t->setEchoMode(QLineEdit::Password);
    else if (passwordMailDigitata_)  // the stored password is never shown
        t->setEchoMode(QLineEdit::Normal);
}

bool GesParGen::tastiPropri(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_P && evento->modifiers() == Qt::ControlModifier) {
        commutaPasswordMail();
        return true;
    }
    QWidget* fuoco = QApplication::focusWidget();
    // The stored mail password is replaced, never edited: what is typed into it starts afresh,
    // so that showing the password being typed never shows the stored one.
    if (fuoco == txt_[4] && !passwordMailDigitata_) {
        const QString testo = evento->text();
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
        if (oggetto == lbPathSave_) {
            digitaCartellaPdf();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (auto* t = qobject_cast<QLineEdit*>(oggetto);
            t && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason())) {
            Proc().Esito = 0;
            SelezionaTesto(t);
        }
        break;
    case QEvent::FocusOut:
        if (oggetto == txt_[0] && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason()))
            QTimer::singleShot(0, this, [this] { cartellaDigitataLasciata(); });
        break;
    default:
        break;
    }
    return Modulo::eventFilter(oggetto, evento);
}

} // namespace brelta
