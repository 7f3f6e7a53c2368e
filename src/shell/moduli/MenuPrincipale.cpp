/*
 * Builds the main window's menu bar and keeps three lookups: object name to action, object name to
 * menu, and action to availability rule. Each item goes through nuovaVoce, which connects its
 * trigger and stores its rule when one is given. voceForm wraps nuovaVoce so the item opens a
 * named form only when that form is registered, with optional steps before and after the form.
 * Each menu's aboutToShow runs every stored rule through AggiornaDisponibilita, and so does
 * AggiornaStatoGara, which first stores the operativa and impostata flags that the rules read. The
 * constructor ends with AggiornaStatoGara(false, false), so "&Gara" and "&Classifiche" start
 * disabled.
 */
#include "shell/moduli/MenuPrincipale.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Configurazione.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Processi.h"
#include "foundations/Schede.h"
#include "foundations/Tastiera.h"
#include "shell/moduli/GesPasWd.h"
#include "shell/moduli/Aggiorna.h"
#include "shell/moduli/GesParGen.h"
#include "shell/moduli/GesAppl.h"
#include "shell/moduli/CheckIP.h"
#include "shell/moduli/frmAbout.h"
#include "shell/moduli/Help.h"
#include "shell/moduli/InfoPath.h"
#include "shell/moduli/SalvaArk.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "stampanti/StampantiSistema.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace brelta {

namespace {

// Reads the literal as UTF-8, so accented captions such as "Società" keep their letters.
QString testo(const char* t) { return QString::fromUtf8(t); }

} // namespace

MenuPrincipale::MenuPrincipale(Startup& finestra, QMenuBar* barra)
    : QObject(&finestra), finestra_(finestra), barra_(barra)
{
    setObjectName(QStringLiteral("MenuPrincipale"));
    // Both rules capture this and read the flags each time they are called, so a later
    // AggiornaStatoGara changes their answer without rebuilding any item.
    const auto impostata = [this] { return impostata_; };
    const auto operativa = [this] { return operativa_; };

    // Menu File
    QMenu* file = nuovoMenu(QStringLiteral("Mu_File"), testo("&File"));
    nuovaVoce(file, QStringLiteral("Mu_end"), testo("&Fine"), [this] { finestra_.close(); });
    nuovaVoce(file, QStringLiteral("Mu_Storici"), testo("&Storicizza"), [] {});

    // Menu Archivi
    QMenu* archivi = nuovoMenu(QStringLiteral("Mu_Archivi"), testo("&Archivi"));
    // With no rule, the item depends only on registration. prima empties the GtbSocieta input
    // plSoce before every opening.
    voceForm(archivi, QStringLiteral("Mu_ArcX0"), testo("&Società"), NomiForm::GtbSocieta, {},
             [] { Ingressi().GtbSocieta.plSoce.clear(); });
    voceForm(archivi, QStringLiteral("Mu_ArcX1"), testo("S&pecialità"), NomiForm::GtbSpecial);
    voceForm(archivi, QStringLiteral("Mu_ArcX2"), testo("&Categorie"), NomiForm::GtbCateg);
    voceForm(archivi, QStringLiteral("Mu_ArcX3"), testo("&Blocchi Atleta"), NomiForm::BlocchiAtl);
    voceForm(archivi, QStringLiteral("Mu_ArcX4"), testo("&Giudici"), NomiForm::GtbGiudici);
    nuovoSeparatore(archivi, QStringLiteral("Mu_ArcX5"));
    nuovaVoce(archivi, QStringLiteral("Mu_ArcX6"), testo("&Livelli dei Progr."), [] {})->setVisible(false);
    // The dopo step reloads the programme parameters from the active competition's programme once
    // the form has closed.
    voceForm(archivi, QStringLiteral("Mu_ArcX7"), testo("&Programmi"), NomiForm::GtbProgram, {}, {},
             [] { CaricaParametriProgramma(Proc().GaraAttiva.BasProgramma); });

    // Menu Preparativi
    QMenu* preparativi = nuovoMenu(QStringLiteral("Mu_GGare"), testo("&Preparativi"));
    // prima flags the rankings for regeneration. dopo clears the selection and reloads the active
    // competition, then rebuilds the scoring table only when the reloaded competition has a code
    // greater than zero. The code is read after CaricaGaraAttiva, so it is the new one.
    voceForm(preparativi, QStringLiteral("Mu_GrNew"), testo("&Gestione Gare"), NomiForm::GtbGara, {},
             [] { SegnaClassificheDaRigenerare(); },
             [this] {
                 AzzeraSelezione();
                 finestra_.CaricaGaraAttiva();
                 if (Proc().GaraAttiva.BasCodice > 0)
                     GeneraTabPunteggi();
             });
    // impostata as the rule: enabled only while a competition is set and the form is registered.
    voceForm(preparativi, QStringLiteral("Mu_IscrModuli"), testo("&Moduli Iscrizioni"), NomiForm::ModulIscrExp,
             impostata);
    voceForm(preparativi, QStringLiteral("MU_ImpIscr"), testo("Im&porta Iscrizioni"), NomiForm::ModulIscrImp,
             impostata, [] { SegnaClassificheDaRigenerare(); });
    // The registrations and the athletes decide the category buttons: redrawn on return.
    const auto ridisegna = [this] { finestra_.RidisegnaGara(); };
    voceForm(preparativi, QStringLiteral("MU_AtletiG"), testo("&Atleti in Gara"), NomiForm::AtletiGara, impostata, {},
             ridisegna);
    voceForm(preparativi, QStringLiteral("Mu_IscrGest"), testo("&Iscrizioni"), NomiForm::Iscrizioni, impostata,
             [] { SegnaClassificheDaRigenerare(); }, ridisegna);
    voceForm(preparativi, QStringLiteral("Mu_GrRegi"), testo("&Registro Gara"), NomiForm::RegistroGara, impostata);

    // Menu Gara: the whole menu only while open for work
    QMenu* gara = nuovoMenu(QStringLiteral("Mu_Work"), testo("&Gara"));
    // The same Iscrizioni form as "&Iscrizioni", but gated by operativa instead of impostata.
    voceForm(gara, QStringLiteral("Mu_GrCheck"), testo("&Controllo Tessere"), NomiForm::Iscrizioni, operativa,
             [] { SegnaClassificheDaRigenerare(); }, ridisegna);
    voceForm(gara, QStringLiteral("Mu_grGiudici"), testo("&Assegna Giudici"), NomiForm::AssGiudici, operativa);
    // Decided at each call: a nonzero ProSquadraSiNo gives the team scoring screen, otherwise
    // PunteggiGara. The action and the rule both call it, so they always name the same form.
    const auto schermoPunteggi = [] {
        return QString::fromLatin1(Proc().ParametriProgramma.ProSquadraSiNo != 0 ? NomiForm::PunteggiTeam
                                                                                 : NomiForm::PunteggiGara);
    };
    // Built with nuovaVoce rather than voceForm because the form name is only known when the item
    // is triggered. The highlights are cleared before the form opens and restored after it closes.
    nuovaVoce(
        gara, QStringLiteral("Mu_GrPunti"), testo("&Punteggi"),
        [this, schermoPunteggi] {
            finestra_.AzzeraEvidenze();
            SegnaClassificheDaRigenerare();
            AzzeraSelezione();
            if (QWidget* cmdGara = finestra_.findChild<QWidget*>(QStringLiteral("cmdGara")))
                cmdGara->setFocus();
            MostraForm(schermoPunteggi(), proprietario());
            finestra_.RipristinaEvidenze();
        },
        [this, schermoPunteggi] { return operativa_ && FormRegistrata(schermoPunteggi()); });

    // Menu Classifiche: the whole menu only while open for work
    QMenu* classifiche = nuovoMenu(QStringLiteral("Mu_Class"), testo("&Classifiche"));
    // The nullptr at index 3 becomes a separator, so each k passed to RichiestaClassifica matches
    // its codes 0, 1, 2, 4 and 5. The loop bound of 6 must match the array's length.
    const char* titoliClassifiche[] = {"Ris&ultati Gara", "&Generale", "&Specialità", nullptr,
                                       "&Regionale Generale", "&Regionale Specialità"};
    for (int k = 0; k < 6; ++k) {
        const QString nome = QStringLiteral("Mu_Classif%1").arg(k);
        if (!titoliClassifiche[k]) {
            nuovoSeparatore(classifiche, nome);
            continue;
        }
        // An item comes alive with its viewer.
        nuovaVoce(classifiche, nome, testo(titoliClassifiche[k]), [this, k] { RichiestaClassifica(k); },
                  [this, k] { return operativa_ && ClassificaDisponibile(k); });
    }

    // The divider in the menu bar: no items, does nothing
    QAction* divisore = barra_->addAction(QStringLiteral("       |       "));
    divisore->setObjectName(QStringLiteral("Mu_f1"));
    azioni_.insert(divisore->objectName(), divisore);

    // Menu Utilità
    QMenu* utilita = nuovoMenu(QStringLiteral("Mu_Uty"), testo("&Utilità"));
    // Both items open the shared GesImEx form; plExpImp, set just before, tells the form the
    // direction: "I" imports, "E" exports.
    voceForm(utilita, QStringLiteral("Mu_UtyImEX0"), testo("&Importa Archivi"), NomiForm::GesImEx, {},
             [] { Ingressi().GesImEx.plExpImp = QStringLiteral("I"); });
    voceForm(utilita, QStringLiteral("Mu_UtyImEX1"), testo("&Esporta Archivi"), NomiForm::GesImEx, {},
             [] { Ingressi().GesImEx.plExpImp = QStringLiteral("E"); });
    nuovoSeparatore(utilita, QStringLiteral("Ut1"));
    // k is 0 for the save item and 1 for the restore item, and is handed to setPlSavRest; the
    // dialog lives on the stack for the length of exec().
    for (quint8 k : {0, 1})
        nuovaVoce(utilita, QStringLiteral("Mu_UtySaveDB%1").arg(k),
                  k == 0 ? testo("&Salvataggio DataBase") : testo("&Ripristino DabaBase"), [this, k] {
                      SalvaArk dialogo(proprietario());
                      dialogo.setPlSavRest(k);
                      dialogo.exec();
                  });
    nuovoSeparatore(utilita, QStringLiteral("Ut2"));
    nuovaVoce(utilita, QStringLiteral("Mu_UtyColor0"), testo("Colore di &Sfondo"), [this] { ColoreSfondo(0); });
    nuovaVoce(utilita, QStringLiteral("Mu_UtyColor1"), testo("Colore prossima &Gara"), [this] { ColoreSfondo(1); });

    // Menu Parametri
    QMenu* parametri = nuovoMenu(QStringLiteral("Mu_Param"), testo("&Parametri"));
    nuovaVoce(parametri, QStringLiteral("Mu_ParGen"), testo("&Generali"), [this] {
        GesParGen dialogo(proprietario());
        dialogo.exec();
    });
    // Ctrl+P works only while the item is enabled, so it follows the same rule as the menu click.
    QAction* stampante = voceForm(parametri, QStringLiteral("Mu_ParPrt"), testo("&Stampante"), NomiForm::frmPRT);
    stampante->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    nuovaVoce(parametri, QStringLiteral("Mu_ParPwd"), testo("&PassWord generale"),
              [this] { ChiediPassword(-1, proprietario()); });
    nuovoSeparatore(parametri, QStringLiteral("fpar"));
    // The inner scope destroys the dialog before the parameters are read back and the "&Varie"
    // items are rebuilt from them.
    nuovaVoce(parametri, QStringLiteral("Mu_ParAppl"), testo("Gestione  '&Varie'"), [this] {
        {
            GesAppl dialogo(proprietario());
            dialogo.exec();
        }
        // Every setting again, and the "&Varie" menu rebuilt.
        ImpostaVarie(LeggiParametri());
    });

    // Menu Varie: the user's own programs and links
    QMenu* varie = nuovoMenu(QStringLiteral("Mprg_base"), testo("&Varie"));
    // Eleven fixed slots, Mprg_var1..Mprg_var11. Only slot 1 has a real caption; the others show
    // "&Varie2" and so on until ImpostaVarie or the GesAppl callback sets them. Each action
    // captures its own "VarieN" key by value.
    for (int i = 1; i <= 11; ++i) {
        const QString chiave = QStringLiteral("Varie%1").arg(i);
        nuovaVoce(varie, QStringLiteral("Mprg_var%1").arg(i),
                  i == 1 ? testo("&Editor di Testi") : QStringLiteral("&Varie%1").arg(i),
                  [chiave] { EseguiVoceVarie(chiave); });
    }

    // 10. ?
    QMenu* aiuto = nuovoMenu(QStringLiteral("Mu_help"), testo("&?"));
    QAction* informazioni =
        nuovaVoce(aiuto, QStringLiteral("Mu_Hexe"), testo("Su &Brelta"), [this] { MostraInformazioni(proprietario()); });
    // F1 triggers the item from anywhere in the window while it is enabled.
    informazioni->setShortcut(QKeySequence(Qt::Key_F1));
    nuovaVoce(aiuto, QStringLiteral("Mu_marvo"), testo("Su &MARVO"), [this] {
        RunFile(proprietario(), Proc().CartellaProgramma + QStringLiteral("/InfoMarvo"), QString(), QString(), 1);
    });
    nuovaVoce(aiuto, QStringLiteral("Mu_Path"), testo("&Posizione files"), [this] {
        // The flag is static and keeps its value between openings, so it is turned on again before
        // every opening from this item.
        InfoPath::plModAmbiente(true);
        InfoPath dialogo(proprietario());
        dialogo.exec();
    });
    nuovaVoce(aiuto, QStringLiteral("Mu_IP"), testo("&Indirizzi IP"), [this] {
        CheckIP dialogo(proprietario());
        dialogo.exec();
    });
    nuovoSeparatore(aiuto, QStringLiteral("mh1"));
    nuovaVoce(aiuto, QStringLiteral("Mu_newexe"), testo("&Verifica aggiornamenti"), [] { VerificaAggiornamenti(true); });

    // The user-programs dialog shows its changes on the items at once.
    GesAppl::impostaVociMenu([menu = QPointer<MenuPrincipale>(this)](int i, const QString& didascalia, bool visibile) {
        // The QPointer turns the callback into a no-op once the menu is destroyed. Indices outside
        // 1..11 are ignored because only Mprg_var1..Mprg_var11 exist; any other name would give a
        // null action.
        if (!menu || i < 1 || i > 11)
            return;
        QAction* a = menu->azione(QStringLiteral("Mprg_var%1").arg(i));
        a->setText(didascalia);
        a->setVisible(visibile);
    });
    AggiornaStatoGara(false, false);
}

// Registers three callbacks with the foundations; each one runs later, when the foundations call
// it.
void CollegaServiziShell()
{
    // The settings' default printer is the printers' module's, which the foundations do not reach.
    impostaStampantePredefinita([] { return StampantePredefinitaSistema(); });
    // F1 on every form that passes its keys to the common handler.
    impostaMostraAiuto([](QWidget* form) { MostraAiuto(form); });
    // A note card with no editor set offers the user-programs dialog.
    impostaGestioneProgrammiUtente([] {
        // Parented to whatever window is active when the callback runs; activeWindow() returns
        // null when no window of the application is active.
        GesAppl finestra(QApplication::activeWindow());
        finestra.exec();
    });
}

// Gives the same object name to the QMenu and to its bar action. AggiornaStatoGara and
// ImpostaVarie reach the bar action through menu_ to enable or hide the whole menu.
QMenu* MenuPrincipale::nuovoMenu(const QString& nome, const QString& titolo)
{
    QMenu* m = barra_->addMenu(titolo);
    m->setObjectName(nome);
    m->menuAction()->setObjectName(nome);
    menu_.insert(nome, m);
    // Registrations may have changed since the last redraw.
    connect(m, &QMenu::aboutToShow, this, &MenuPrincipale::AggiornaDisponibilita);
    return m;
}

QAction* MenuPrincipale::nuovaVoce(QMenu* menu, const QString& nome, const QString& titolo,
                                   std::function<void()> azione, std::function<bool()> disponibile)
{
    QAction* a = menu->addAction(titolo);
    a->setObjectName(nome);
    // The function is moved into the slot, and the checked argument of triggered is ignored.
    connect(a, &QAction::triggered, this, [azione = std::move(azione)] { azione(); });
    azioni_.insert(nome, a);
    // An item with no rule is never touched by AggiornaDisponibilita and stays as built; only its
    // menu's own bar action can disable it.
    if (disponibile)
        disponibilita_.insert(a, std::move(disponibile));
    return a;
}

QAction* MenuPrincipale::nuovoSeparatore(QMenu* menu, const QString& nome)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(nome);
    azioni_.insert(nome, a);
    return a;
}

// The trigger checks registration again and returns at once for a missing form, so prima and dopo
// run only around a real opening. An empty regola leaves registration as the only condition; for
// example, "&Moduli Iscrizioni" stays disabled while impostata is false, even when its form is
// registered.
QAction* MenuPrincipale::voceForm(QMenu* menu, const QString& nome, const QString& titolo, const char* form,
                                  std::function<bool()> regola, std::function<void()> prima,
                                  std::function<void()> dopo)
{
    const QString nomeForm = QString::fromLatin1(form);
    return nuovaVoce(
        menu, nome, titolo,
        [this, nomeForm, prima, dopo] {
            if (!FormRegistrata(nomeForm))
                return;
            if (prima)
                prima();
            MostraForm(nomeForm, proprietario());
            if (dopo)
                dopo();
        },
        [nomeForm, regola] { return (!regola || regola()) && FormRegistrata(nomeForm); });
}

QWidget* MenuPrincipale::proprietario() const { return &finestra_; }

// Both menus must already exist in menu_, which the constructor guarantees before its own call.
// When impostata is false, the visibility of "&Regionale Specialità" is left as it was. When it is
// true, a ProLivSpeNumProve of 0 hides it.
void MenuPrincipale::AggiornaStatoGara(bool operativa, bool impostata)
{
    operativa_ = operativa;
    impostata_ = impostata;
    menu_.value(QStringLiteral("Mu_Work"))->menuAction()->setEnabled(operativa);
    menu_.value(QStringLiteral("Mu_Class"))->menuAction()->setEnabled(operativa);
    if (impostata)
        azioni_.value(QStringLiteral("Mu_Classif5"))->setVisible(Proc().ParametriProgramma.ProLivSpeNumProve != 0);
    AggiornaDisponibilita();
}

// menu.voci is indexed 0..10 for items 1..11. A hidden item keeps its old caption, since the text
// is replaced only when the item is visible.
void MenuPrincipale::ImpostaVarie(const MenuVarie& menu)
{
    for (int i = 1; i <= 11; ++i) {
        QAction* a = azioni_.value(QStringLiteral("Mprg_var%1").arg(i));
        const VoceVarie& v = menu.voci[i - 1];
        if (v.visibile)
            a->setText(v.nome);
        a->setVisible(v.visibile);
    }
    menu_.value(QStringLiteral("Mprg_base"))->menuAction()->setVisible(menu.visibile);
}

// Calls each stored rule once and sets its action's enabled state to the result.
void MenuPrincipale::AggiornaDisponibilita()
{
    for (auto it = disponibilita_.constBegin(); it != disponibilita_.constEnd(); ++it)
        it.key()->setEnabled(it.value()());
}

QAction* MenuPrincipale::azione(const QString& nome) const { return azioni_.value(nome); }

QMenu* MenuPrincipale::menu(const QString& nome) const { return menu_.value(nome); }

// Both forms must be registered, even when no password is set. Esito is set to 1 and plIndexCl to
// k before either form opens. An empty PasswordStampa opens the launcher directly; otherwise the
// password form is shown first.
void MenuPrincipale::RichiestaClassifica(int k)
{
    const QString lancia = QString::fromLatin1(NomiForm::LanciaClassifica);
    const QString password = QString::fromLatin1(NomiForm::PwdPrint);
    // Without the password dialog a set password could not be asked: nothing opens.
    if (!FormRegistrata(lancia) || !FormRegistrata(password))
        return;
    AzzeraSelezione();
    Proc().Esito = 1;
    Ingressi().PwdPrint.plIndexCl = qint16(k);
    if (Proc().PasswordStampa.isEmpty())
        MostraForm(lancia, proprietario());
    else
        MostraForm(password, proprietario());
}

// A negative value from ScegliColore means no colour was chosen, and nothing is written. Otherwise
// the colour is saved under "Startup" (k = 0) or "Startup-Gara" (k = 1) in the colour section of
// the settings file, and then applied to the window.
void MenuPrincipale::ColoreSfondo(int k)
{
    const QString chiave = k == 0 ? QStringLiteral("Startup") : QStringLiteral("Startup-Gara");
    const qint32 colore = ScegliColore(proprietario());
    if (colore < 0)
        return;
    ScriviIni(Proc().FileIni, QString::fromLatin1(Impostazioni::SezioneColori), chiave, QString::number(colore));
    finestra_.ImpostaColoreSfondo(k, colore);
}

} // namespace brelta
