/*
 * Keeps a list of registered resets and a GoogleTest listener that moves each test into a fresh
 * temporary folder and, when it ends, runs ripristinaTutto before that folder is deleted.
 * ripristinaTutto goes back to the folder recorded when installaRipristino ran, closes visible
 * top-level windows, clears each foundation seam, runs the registered resets, then clears module
 * properties and the process values. installaRipristino must run before any test, so that the
 * starting folder is the one recorded.
 */
#include "support/Ripristino.h"

#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/LarghezzeColonne.h"
#include "foundations/Messaggi.h"
#include "foundations/Modulo.h"
#include "foundations/Processi.h"
#include "foundations/ProcessiIstanza.h"
#include "foundations/Registro.h"
#include "foundations/Schede.h"
#include "foundations/Servizi.h"
#include "foundations/Suoni.h"
#include "foundations/Tastiera.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brelta::test {

namespace {

// Built on first use, so registraRipristino can be called from other files' static initializers
// before this file's statics exist.
std::vector<std::function<void()>>& ripristini()
{
    static std::vector<std::function<void()>> elenco;
    return elenco;
}

QString& cartellaIniziale()
{
    // Recorded on the first call only; later changes of the current folder never alter it.
    static QString cartella = QDir::currentPath();
    return cartella;
}

// Every test runs in a temporary folder of its own, so that nothing a test writes by a
// relative path (an export with no folder set) lands in the folder the run started from.
class AscoltatoreRipristino : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        cartella_ = std::make_unique<QTemporaryDir>();
        // If the temporary folder could not be made, the test runs in the starting folder.
        if (cartella_->isValid())
            QDir::setCurrent(cartella_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ripristinaTutto();
        // Deleted only after ripristinaTutto has moved the current folder out of it.
        cartella_.reset();
    }
    std::unique_ptr<QTemporaryDir> cartella_;
};

} // namespace

// Returns true so the call can initialize a namespace-scope static bool.
bool registraRipristino(std::function<void()> ripristino)
{
    ripristini().push_back(std::move(ripristino));
    return true;
}

void ripristinaTutto()
{
    QDir::setCurrent(cartellaIniziale());
    // Windows a test left open would receive the next test's keys and focus.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    impostaFinestraColori({});
    impostaTempiCancellazione({});
    impostaGuastoFile({});
    impostaGeometriaSchermo({});
    impostaSpostaCursore({});
    impostaDatabaseLarghezze({});
    installaDialoghi(nullptr);
    impostaRadiceProc({});
    impostaRilevaFileSystemRete({});
    impostaAttesaChiusura(std::chrono::milliseconds(5000));
    impostaFileRegistro({});
    impostaGestioneProgrammiUtente({});
    impostaOrologio({});
    installaAvviatore(nullptr);
    impostaFineProcesso({});
    impostaSegnaleAcustico({});
    impostaMostraAiuto({});
    impostaRichiestaAssistenza({});
    ImpostaFormRiferimento(nullptr);
    // Registered resets run in registration order, after the shared seams are cleared.
    for (const auto& r : ripristini())
        r();
    AzzeraProprietaModuli();
    Proc() = ValoriProcesso{};
}

void installaRipristino()
{
    // Forces the starting folder to be recorded now, before the first test changes it.
    cartellaIniziale();
    ::testing::UnitTest::GetInstance()->listeners().Append(new AscoltatoreRipristino);
}

} // namespace brelta::test
