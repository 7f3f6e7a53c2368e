#pragma once
// The contract between the mail sender bin/SendEmail and the program that starts it (the
// mail window): the time limits, which the window uses to end a sender still running past
// them (plus a margin), and the exit status, which tells the window why a mail was not sent
// so that its caller can say so in one line. The sender writes the details to its log; the
// exit status is the one thing the caller reads back.

namespace brelta {

inline constexpr int kSecondiConnessioneSendEmail = 30;   // reaching the server
inline constexpr int kSecondiInvioSendEmail = 120;        // the whole send, connection included

// Exit status of SendEmail. Every status but kSendEmailInviato means the mail was not taken
// (by every recipient); no password was sent over a connection without TLS in any case.
inline constexpr int kSendEmailInviato = 0;               // taken for every recipient
inline constexpr int kSendEmailNonInviato = 1;            // not sent, for a reason not listed below
inline constexpr int kSendEmailArgomentiErrati = 2;       // command line unusable (an address, the server, the attachment): nothing sent
inline constexpr int kSendEmailSenzaCifratura = 3;        // the server asks for a login but offers no TLS: nothing sent
inline constexpr int kSendEmailDestinatarioRifiutato = 4; // the server refused a recipient
inline constexpr int kSendEmailServerIrraggiungibile = 5; // name not resolved or connection refused
inline constexpr int kSendEmailServerMuto = 6;            // connected, but no answer in time
inline constexpr int kSendEmailLoginRifiutato = 7;        // the server refused the login
inline constexpr int kSendEmailMittenteRifiutato = 8;     // the server refused the sender address
inline constexpr int kSendEmailTlsFallito = 9;            // the TLS connection failed (certificate not trusted)

} // namespace brelta
