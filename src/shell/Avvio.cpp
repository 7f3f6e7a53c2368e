#include "shell/Avvio.h"
#include "foundations/Configurazione.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/ProcessiIstanza.h"
#include "foundations/Servizi.h"
#include "foundations/Suoni.h"
#include "foundations/Valori.h"
#include "shell/moduli/AggioDB.h"
#include "shell/SalvaRipristina.h"
#include "shell/moduli/GesPasWd.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/StatoPrincipale.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <exception>
#include <utility>

namespace brelta {

namespace {

QString leggi(const char* sezione, const char* chiave)
{
    return LeggiIni(Proc().FileIni, QString::fromLatin1(sezione), QString::fromLatin1(chiave));
}

// A step of the load: a failing step is skipped and the next one runs. The program end
// (and anything that is no standard exception) goes through.
template <typename F>
void passo(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The step that waits for the window's first paint: watches every event of the program until
// it has run, and then goes.
class PassoDopoPittura : public QObject {
public:
    PassoDopoPittura(QWidget* finestra, std::function<void()> passo)
        : QObject(finestra), finestra_(finestra), passo_(std::move(passo))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { esegui(); });
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Paint:
            if (!dipinta_ && diFinestra(oggetto)) {
                dipinta_ = true;
                QTimer::singleShot(0, this, [this] { esegui(); });
            }
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::ContextMenu:
            esegui();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool diFinestra(const QObject* oggetto) const
    {
        for (; oggetto; oggetto = oggetto->parent())
            if (oggetto == finestra_)
                return true;
        return false;
    }

    void esegui()
    {
        if (fatto_)
            return;
        fatto_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> passo = std::move(passo_);
        deleteLater();
        passo();
    }

    QPointer<QWidget> finestra_;
    std::function<void()> passo_;
    bool dipinta_ = false;
    bool fatto_ = false;
};

} // namespace

void DopoPrimaPittura(QWidget* finestra, std::function<void()> passo)
{
    if (!finestra || !QCoreApplication::instance()) {
        passo();
        return;
    }
    new PassoDopoPittura(finestra, std::move(passo));
}

VociAvvio VociAvvioFinestraPrima()
{
    VociAvvio v = VociAvvioReali();
    v.LeggiParametri = [] { return brelta::LeggiParametri(false); };
    v.CaricaConfigurazione = [] { brelta::CaricaConfigurazione(false); };
    v.ImpostaFormPrincipale = [](QWidget* w) {
        Proc().FormPrincipale = w;
        DopoPrimaPittura(w, [] {
            CompletaStampantePredefinita();
            CercaProgrammiEsterni();
        });
    };
    v.GeneraTabPunteggi = [] { DopoPrimaPittura(Proc().FormPrincipale, [] { brelta::GeneraTabPunteggi(); }); };
    return v;
}

VociAvvio VociAvvioReali()
{
    VociAvvio v;
    v.VerificaIstanzaUnica = [](bool silenzioso) { return brelta::VerificaIstanzaUnica(silenzioso); };
    v.NomeUtenteWindows = [] { return brelta::NomeUtenteWindows(); };
    v.PosizionaCartella = [](const QString& c) { return brelta::PosizionaCartella(c); };
    v.ElaboraEventi = [] { QCoreApplication::processEvents(); };
    v.LeggiParametri = [] { return brelta::LeggiParametri(); };
    v.CaricaConfigurazione = [] { brelta::CaricaConfigurazione(); };
    v.RiproduciSuono = [](const QString& f, bool attendi, bool ripeti) { brelta::RiproduciSuono(f, attendi, ripeti); };
    v.ImpostaFormPrincipale = [](QWidget* w) { Proc().FormPrincipale = w; };
    v.ChiediPassword = [](int modo, QWidget* proprietario) { brelta::ChiediPassword(modo, proprietario); };
    v.AggioDB = [](double dataModello, QWidget* proprietario) {
        brelta::AggioDB dialogo(proprietario);
        dialogo.setPlData(dataModello);
        dialogo.exec();
        return Proc().Esito;
    };
    v.ApriDatabase = [] { return brelta::ApriDatabase(); };
    v.RipristinaDimensioniForm = [](QWidget* w) { brelta::RipristinaDimensioniForm(w); };
    v.GeneraTabPunteggi = [] { brelta::GeneraTabPunteggi(); };
    return v;
}

SequenzaAvvio::SequenzaAvvio(const QStringList& argomenti, VociAvvio voci)
    : argomenti_(argomenti), voci_(std::move(voci))
{
}

void SequenzaAvvio::Form_Initialize()
{
    ValoriProcesso& p = Proc();
    // Only one running copy; the box of the check names the caption's beginning.
    p.TitoloFinestraCercata = p.NomeProgramma + QStringLiteral(" -");
    p.ModalitaSilenziosa = false;
    if (!voci_.VerificaIstanzaUnica(false))
        FineProcesso(0);
    // From here on boxes of the process checks stay quiet.
    p.ModalitaSilenziosa = true;
    // The user's name, at most 13 characters.
    p.UtenteWindows = voci_.NomeUtenteWindows().left(13).trimmed();
    // The program folder becomes the current folder (the outcome is not looked at).
    const QString cartella = CartellaProgrammaDaArgomenti(argomenti_);
    voci_.PosizionaCartella(cartella);
    // The settings file, made with its [LOCALE] section when missing.
    p.CartellaProgramma = cartella;
    p.FileIni = cartella + QLatin1Char('/') + p.NomeProgramma + QStringLiteral(".ini");
    if (!EsisteFile(p.FileIni, AttributoNormale, true)) {
        ScriviIni(p.FileIni, sezioneDi(Impostazioni::LocaleDrive), chiaveDi(Impostazioni::LocaleDrive), QString());
        ScriviIni(p.FileIni, sezioneDi(Impostazioni::LocalePath), chiaveDi(Impostazioni::LocalePath), cartella);
    }
    // Pending events; nothing chosen yet; the rankings marked to be built again.
    voci_.ElaboraEventi();
    AzzeraSelezione();
    SegnaClassificheDaRigenerare();
}

bool SequenzaAvvio::Form_Load(FinestraAvvio& finestra)
{
    ValoriProcesso& p = Proc();
    QWidget* w = finestra.finestra();
    // Key preview on; no outcome yet.
    finestra.AttivaAnteprimaTasti();
    p.Esito = 0;
    // The window's minimum size.
    passo([&] { finestra.ImpostaDimMinime(); });
    // The settings and the "&Varie" menu.
    passo([&] { finestra.ImpostaMenuVarie(voci_.LeggiParametri()); });
    // The folder layout.
    passo([&] { voci_.CaricaConfigurazione(); });
    // Background colours: a value that is no 32-bit number leaves the colour as it was. A
    // missing or blank one (a first run) gets the design colour, written to the settings, so
    // that no install starts on a black window with an unreadable header.
    passo([&] {
        const char* chiavi[] = {"Startup", "Startup-Gara"};
        for (int k = 0; k < 2; ++k) {
            QString valore = leggi(Impostazioni::SezioneColori, chiavi[k]).trimmed();
            if (valore.isEmpty()) {
                valore = QString::number(ColoreSfondoProgetto);
                ScriviIni(p.FileIni, QString::fromLatin1(Impostazioni::SezioneColori), QString::fromLatin1(chiavi[k]),
                          valore);
            }
            qint32 colore = 0;
            if (AssegnaNumero(colore, ValoreCampo(valore)))
                finestra.ImpostaColoreSfondo(k, colore);
        }
    });
    // Caption and icon.
    passo([&] {
        finestra.ImpostaTitolo(TitoloPrincipale());
        finestra.ImpostaIcona(p.CartellaProgramma + QLatin1Char('/') + p.NomeProgramma + QStringLiteral(".ICO"));
    });
    // The start-up sound, when there is one.
    passo([&] {
        const QString suono = p.CartellaProgramma + QStringLiteral("/RUZEDO.WAV");
        if (EsisteFile(suono, AttributoNormale, true))
            voci_.RiproduciSuono(suono, false, false);
    });
    // The main window is the window every form cascades from.
    passo([&] { voci_.ImpostaFormPrincipale(w); });
    // The general password.
    passo([&] { voci_.ChiediPassword(0, w); });
    // The paths of the model and of the data database.
    passo([&] { ImpostaPercorsiDatabase(); });
    // What an interrupted save or restore left beside the database or the save goes.
    passo([&] {
        RimuoviAvanziCopie(p.CartellaDati);
        RimuoviAvanziCopie(p.CartellaSalvataggi);
    });
    // The structure update, when the model is newer than the one last applied.
    bool chiudi = false;
    passo([&] {
        if (!EsisteFile(p.PercorsoDatabaseModello, AttributoNormale, true))
            return;
        const double modello = DataFile(p.PercorsoDatabaseModello);
        if (!ModelloPiuRecente(DataModelloApplicato(), modello))
            return;
        chiudi = voci_.AggioDB(modello, w) > 0;
    });
    if (chiudi) {
        finestra.Scarica();
        return false;
    }
    // The PDF folder.
    p.SottocartellaPdf.clear();
    passo([&] { PreparaCartellaPdf(); });
    // The shared connection and the three query runners.
    passo([&] {
        p.StringaConnessione = CostruisciStringaConnessione(p.CartellaDati);
        Adodc1().setConnectionString(p.StringaConnessione);
        Adodc2().setConnectionString(p.StringaConnessione);
        Adodc3().setConnectionString(p.StringaConnessione);
        voci_.ApriDatabase();
    });
    // The strips of the window take their places.
    passo([&] {
        voci_.ElaboraEventi();
        finestra.AncoraStrisce();
    });
    // The window's saved size and position.
    passo([&] { voci_.RipristinaDimensioniForm(w); });
    // The report engine needs no opening.
    // Preview layout and zoom: a value that does not fit a byte leaves the old one.
    passo([&] {
        voci_.ElaboraEventi();
        AssegnaNumero(p.LayoutAnteprima, ValoreCampo(LeggiValore(Impostazioni::StampaAnteprima)));
        AssegnaNumero(p.ZoomAnteprima, ValoreCampo(LeggiValore(Impostazioni::StampaZoom)));
    });
    // The active competition.
    passo([&] { finestra.CaricaGaraAttiva(); });
    // The score tables of the active competition.
    passo([&] {
        if (p.GaraAttiva.BasCodice > 0)
            voci_.GeneraTabPunteggi();
    });
    return true;
}

void PreparaFileImpostazioni(const QString& cartellaProgramma)
{
    ValoriProcesso& p = Proc();
    p.CartellaProgramma = cartellaProgramma;
    PosizionaCartella(cartellaProgramma);
    p.FileIni = cartellaProgramma + QLatin1Char('/') + p.NomeProgramma + QStringLiteral(".ini");
    if (!QFileInfo::exists(p.FileIni)) {
        ScriviIni(p.FileIni, sezioneDi(Impostazioni::LocaleDrive), chiaveDi(Impostazioni::LocaleDrive), QString());
        ScriviIni(p.FileIni, sezioneDi(Impostazioni::LocalePath), chiaveDi(Impostazioni::LocalePath), cartellaProgramma);
    }
}

void ImpostaPercorsiDatabase()
{
    ValoriProcesso& p = Proc();
    p.PercorsoDatabaseModello = ImpostaSeparatoreFinale(std::as_const(p.CartellaDati0), true) + QStringLiteral("FexBase0.mdb");
    if (!EsisteFile(p.PercorsoDatabaseModello, AttributoNormale, true))
        p.PercorsoDatabaseModello = ImpostaSeparatoreFinale(std::as_const(p.CartellaBase), true) + QStringLiteral("FexBase0.mdb");
    p.PercorsoDatabase = ImpostaSeparatoreFinale(std::as_const(p.CartellaDati), true) + QStringLiteral("FexBase.mdb");
}

double DataFile(const QString& percorso)
{
    const QFileInfo f(percorso);
    return f.exists() ? SerialeDaData(f.lastModified()) : 0;
}

bool ModelloPiuRecente(double applicato, double modello)
{
    // Newer by at least half a second: the text that stored the applied date may have lost
    // the last digits of the fraction, and rounding each date to the second would flip on a
    // date that falls on half a second.
    return (modello - applicato) * 86400.0 > 0.5;
}

double DataModelloApplicato()
{
    double applicato = 0;
    AssegnaNumero(applicato, ValoreCampo(LeggiValore(Impostazioni::AggiornamentiDataModello)));
    return applicato;
}

void PreparaCartellaPdf()
{
    ValoriProcesso& p = Proc();
    if (!p.PdfAbilitato)
        return;
    p.CartellaPdfIniziale = ImpostaSeparatoreFinale(leggi(Impostazioni::PdfCartella.sezione, Impostazioni::PdfCartella.chiave), false);
    p.CartellaPdf = p.CartellaPdfIniziale;
    // No folder set: the PDFs go to the data location's PDF folder (never the program
    // folder); the initial folder stays as read.
    if (p.CartellaPdf.trimmed().isEmpty())
        p.CartellaPdf = CartellaPdfPredefinita();
}

MenuVarie AvviaFondamenta(const QStringList& argomenti)
{
    ValoriProcesso& p = Proc();
    p.UtenteWindows = NomeUtenteWindows().left(13).trimmed();
    PreparaFileImpostazioni(CartellaProgrammaDaArgomenti(argomenti));
    p.Esito = 0;
    MenuVarie menu = LeggiParametri();
    CaricaConfigurazione();
    ImpostaPercorsiDatabase();
    p.StringaConnessione = CostruisciStringaConnessione(p.CartellaDati);
    Adodc1().setConnectionString(p.StringaConnessione);
    Adodc2().setConnectionString(p.StringaConnessione);
    Adodc3().setConnectionString(p.StringaConnessione);
    ApriDatabase();
    return menu;
}

QString TitoloPrincipale()
{
    return Proc().NomeProgramma + QStringLiteral(" -   Gestione GARE di Ginnastica   (") + Proc().NomeOperatore
           + QLatin1Char(')');
}

} // namespace brelta
