/*
 * Groups the writes of a long import into transactions that are committed by row count or by age.
 * The constructor puts a DialoghiDopoLotto in front of the installed dialogs, so every box or
 * picker commits the open batch first. The destructor commits and installs the previous dialogs
 * again. Callers use Apri before a row's writes and Riga after them.
 */
#include "foundations/ScrittureALotti.h"
#include "foundations/Database.h"
#include "foundations/Messaggi.h"

namespace brelta {

namespace {

int g_righeLotto = 0;
int g_millisecondiLotto = 0;

// A test limit of zero or less falls back to the default RigheLotto or MillisecondiLotto.
int righeLotto() { return g_righeLotto > 0 ? g_righeLotto : RigheLotto; }
int millisecondiLotto() { return g_millisecondiLotto > 0 ? g_millisecondiLotto : MillisecondiLotto; }

} // namespace

// The message seam while batches are written: every box and picker first commits the open
// batch, then goes to the dialogs that were installed before.
class DialoghiDopoLotto : public Dialoghi {
public:
    DialoghiDopoLotto(Dialoghi& precedenti, ScrittureALotti& lotti) : precedenti_(precedenti), lotti_(lotti) {}

    Risposta messaggio(const Messaggio& m) override
    {
        // With no batch open, Conferma does nothing, so boxes shown outside a batch go straight
        // through.
        lotti_.Conferma();
        return precedenti_.messaggio(m);
    }
    std::optional<QString> chiediTesto(const QString& titolo, const QString& domanda, const QString& predefinito,
                                       bool password) override
    {
        lotti_.Conferma();
        return precedenti_.chiediTesto(titolo, domanda, predefinito, password);
    }
    QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) override
    {
        lotti_.Conferma();
        return precedenti_.scegliFileDaAprire(titolo, cartella, filtro);
    }
    QString scegliFileDaSalvare(const QString& titolo, const QString& percorso, const QString& filtro) override
    {
        lotti_.Conferma();
        return precedenti_.scegliFileDaSalvare(titolo, percorso, filtro);
    }
    QString scegliFileDaScrivere(const QString& titolo, const QString& percorso, const QString& filtro) override
    {
        lotti_.Conferma();
        return precedenti_.scegliFileDaScrivere(titolo, percorso, filtro);
    }
    QString scegliCartella(const QString& titolo, const QString& iniziale) override
    {
        lotti_.Conferma();
        return precedenti_.scegliCartella(titolo, iniziale);
    }

    // Lets the destructor install again the dialogs this wrapper stood in front of.
    Dialoghi& precedenti() { return precedenti_; }

private:
    Dialoghi& precedenti_;
    ScrittureALotti& lotti_;
};

ScrittureALotti::ScrittureALotti(std::function<void(bool)> chiuso)
    : chiuso_(std::move(chiuso)), dialoghi_(std::make_unique<DialoghiDopoLotto>(dialoghi(), *this))
{
    installaDialoghi(dialoghi_.get());
}

ScrittureALotti::~ScrittureALotti()
{
    // Committed while the wrapper is still installed. The error boxes this may show call Conferma
    // again, which finds no batch and returns.
    Conferma();
    installaDialoghi(&dialoghi_->precedenti());
}

bool ScrittureALotti::Apri()
{
    if (t_)
        return true;
    // A Transazione that fails to activate is dropped here and no batch opens, so Aperto stays
    // false and Riga does nothing.
    auto t = std::make_unique<Transazione>();
    if (!t->Attiva())
        return false;
    t_ = std::move(t);
    righe_ = 0;
    tempo_.start();
    return true;
}

bool ScrittureALotti::Riga()
{
    if (!t_)
        return true;
    ++righe_;
    // With the defaults the 500th row commits: righe_ reaches 500, which is not below 500. The age
    // is checked only when a row ends, so an idle batch stays open until the next Riga, box or
    // Conferma.
    if (righe_ < righeLotto() && tempo_.elapsed() < millisecondiLotto())
        return true;
    return Conferma();
}

bool ScrittureALotti::Conferma()
{
    if (!t_)
        return true;
    // Taken off first: the error box below passes through the message seam, which commits.
    const std::unique_ptr<Transazione> t = std::move(t_);
    const bool confermato = t->Conferma();
    if (!confermato) {
        // Every database error gathered is shown; when there are none, a generic error is shown in
        // their place, so a failed commit is always reported.
        const QList<ErroreDb> errori = ErroriAdo();
        for (const ErroreDb& e : errori)
            MostraErroreDb(e);
        if (errori.isEmpty())
            MostraErroreDb({ErroreGenerico, QStringLiteral("Scritture non confermate."), 0});
    }
    // Told after the errors were shown. The Transazione itself is destroyed when this function
    // returns.
    if (chiuso_)
        chiuso_(confermato);
    return confermato;
}

void impostaLimitiLotto(int righe, int millisecondi)
{
    g_righeLotto = righe;
    g_millisecondiLotto = millisecondi;
}

} // namespace brelta
