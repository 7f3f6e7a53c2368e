#include "shell/moduli/AggioDB.h"
#include "foundations/Forme.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "shell/SalvaRipristina.h"
#include "shell/StrutturaDatabase.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace brelta {

namespace {

constexpr int kTwip = 15;  // twips per pixel

} // namespace

AggioDB::AggioDB(QWidget* parent) : Modulo(parent)
{
    // Fixed single border, no minimise or maximise button; cascades, the placement is not saved.
    VestiModulo(this, {.nome = QStringLiteral("AggioDB"), .titolo = QStringLiteral("AGGIORNAMENTO DATABASE"),
                       .tasti = TastiComuni::No});
    setFixedSize(5250 / kTwip, 2055 / kTwip);

    Label1_ = new QLabel(QStringLiteral("NUOVA STRUTTURA DEL DATABASE"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 12, true));
    ColoraTesto(Label1_, 0x000000C0);
    Label1_->setGeometry(4, 4, width() - 8, 24);

    lbMess_ = new QLabel(this);
    lbMess_->setObjectName(QStringLiteral("lbMess"));
    lbMess_->setAlignment(Qt::AlignCenter);
    lbMess_->setWordWrap(true);
    lbMess_->setGeometry(4, 30, width() - 8, 62);

    Command1_[0] = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command10"));
    Command1_[1] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("Command11"));
    Command1_[1]->setGeometry(width() / 2 - 120, height() - 34, 110, 26);
    Command1_[0]->setGeometry(width() / 2 + 10, height() - 34, 110, 26);
    connect(Command1_[0], &QPushButton::clicked, this, [this] { done(0); });
    connect(Command1_[1], &QPushButton::clicked, this, [this] { Conferma(); });

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Tick(); });
}

void AggioDB::Form_Load()
{
    lbMess_->setText(QStringLiteral("Vuoi eseguire l'aggiornamento del DataBase?\n\nPrima verrà eseguita una copia di sicurezza dei Dati"));
    Timer1_->setInterval(int(tempiAggioDB().domanda.count()));
    Timer1_->stop();
    Proc().Esito = 0;
}

void AggioDB::Conferma()
{
    // While an updater runs, a second confirmation does nothing.
    if (inCorso_)
        return;
    const QString aggiornatore = ImpostaSeparatoreFinale(Proc().CartellaProgramma, true) + NomeAggiornatore();
    if (!EsisteFile(aggiornatore, AttributoNormale, true)) {
        MsgBox(QStringLiteral("Il programma per l'aggiornamento automatico\n'") + aggiornatore
               + QStringLiteral("'\nnon esiste.\nAGGIORNAMENTO NON ESEGUITO!"));
        done(0);
        return;
    }

    // The updater reads both paths from one "model|data|S|" text: a path holding "|" or
    // beginning or ending with a blank would be read as another path.
    const QString nonTrasmissibile = PercorsoNonTrasmissibile(Proc().PercorsoDatabaseModello, Proc().PercorsoDatabase);
    if (!nonTrasmissibile.isEmpty()) {
        MsgBox(QStringLiteral("Il percorso\n'") + nonTrasmissibile
               + QStringLiteral("'\ncontiene il carattere '|' o spazi iniziali o finali e non può essere passato "
                                "al programma di aggiornamento.\nAGGIORNAMENTO NON ESEGUITO!"));
        done(0);
        return;
    }

    // The save copy, made with the database's own backup (safe while the database is open).
    // A save the user made before keeps its own dated name.
    const QString copia = ImpostaSeparatoreFinale(Proc().CartellaSalvataggi, true) + QStringLiteral("FexBase.mdb");
    const QString precedente = ConservaConNomeDatato(copia);
    if (!SalvaDatabase(Proc().PercorsoDatabase, copia).riuscito) {
        if (!precedente.isEmpty() && !QFileInfo::exists(copia))
            QFile::rename(precedente, copia);
        MsgBox(QStringLiteral("Salvataggio del DataBase non riuscito\nAggiornamento non eseguito"));
        return;
    }

    inCorso_ = true;
    // The updater must have the file to itself: the program's connections close (folding the
    // write-ahead log into the file) and open again afterwards.
    const bool eraAperto = Proc().DatabaseAperto;
    if (eraAperto)
        ChiudiDatabase();

    std::unique_ptr<ProcessoAggiornatore> processo = NuovoProcessoAggiornatore();
    if (!processo->avvia(aggiornatore, ArgomentiPerAggiornatore(Proc().PercorsoDatabaseModello, Proc().PercorsoDatabase))) {
        if (eraAperto)
            ApriDatabase();
        inCorso_ = false;
        MsgBox(QStringLiteral("Il programma per l'aggiornamento automatico\n'") + aggiornatore
               + QStringLiteral("'\nnon si è avviato.\nAGGIORNAMENTO NON ESEGUITO!"));
        done(0);
        return;
    }

    // Wait for its end with the event loop running: the question of Timer1 may come up, and
    // its Yes closes the form while the wait goes on unseen.
    Timer1_->setInterval(int(tempiAggioDB().domanda.count()));
    Timer1_->start();
    {
        QEventLoop attesa;
        QTimer controllo;
        controllo.setInterval(int(tempiAggioDB().controllo.count()));
        connect(&controllo, &QTimer::timeout, &attesa, [&] {
            if (!processo->inEsecuzione())
                attesa.quit();
        });
        controllo.start();
        if (processo->inEsecuzione())
            attesa.exec();
    }
    Timer1_->stop();

    const int codice = processo->codiceUscita();
    if (codice == AggioDBRiuscito) {
        ScriviImpostazione(Impostazioni::AggiornamentiDataModello, TestoNumero(plData_));
    } else {
        QString motivo = processo->messaggioErrore();
        if (motivo.size() > 800)
            motivo = motivo.left(800) + QStringLiteral(" ...");
        MsgBox(QStringLiteral("Aggiornamento del DataBase non riuscito") + (motivo.isEmpty() ? QString() : QStringLiteral(":\n") + motivo)
                   + QStringLiteral("\n\nI Dati non sono stati modificati; la copia di sicurezza è in '") + copia
                   + QStringLiteral("'.\nAGGIORNAMENTO NON ESEGUITO!"),
               Pulsanti::Ok, Icona::Esclamazione);
    }
    if (eraAperto)
        ApriDatabase();
    inCorso_ = false;
    if (isVisible())
        done(0);
}

void AggioDB::Timer1Tick()
{
    Timer1_->stop();
    const Risposta r = MsgBox(QStringLiteral("Il processo di Aggiornamento non è stato chiuso!\nVerificare il risultato\n\n"
                                             "Vuoi comunque chiudere '")
                                  + Proc().NomeProgramma + u'\'',
                              Pulsanti::SiNo, Icona::Domanda, QStringLiteral("Aggiornamento DB in corso ..."), 1);
    if (r == Risposta::Si) {
        Proc().Esito = 1;
        done(0);
    } else if (inCorso_) {
        Timer1_->start();
    }
}

} // namespace brelta
