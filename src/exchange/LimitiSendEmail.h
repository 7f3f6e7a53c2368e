#pragma once
// The time limits of the mail sender bin/SendEmail, shared with the mail window, which ends
// a sender still running past them (plus a margin).

namespace brelta {

inline constexpr int kSecondiConnessioneSendEmail = 30;   // reaching the server
inline constexpr int kSecondiInvioSendEmail = 120;        // the whole send, connection included
// Exit status of SendEmail: the mail was taken for every recipient; it was not sent; the
// command line could not be used (nothing was sent).
inline constexpr int kSendEmailInviato = 0;
inline constexpr int kSendEmailNonInviato = 1;
inline constexpr int kSendEmailArgomentiErrati = 2;

} // namespace brelta
