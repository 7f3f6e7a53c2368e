# A real SMTP server for the tests: aiosmtpd on 127.0.0.1, on a port of the system's choosing,
# printed on the first line of the standard output. Every message taken is written, parsed,
# as NNN.json into the folder given. It ends when its standard input closes.
#   --cartella DIR        where the messages go (required)
#   --cert PEM --key PEM  offer STARTTLS with that certificate
#   --auth                offer AUTH and take any login (recorded with the message)
#   --rifiuta-login       offer AUTH and refuse every login (535)
#   --rifiuta TEXT        refuse (550) every recipient holding TEXT
#   --muto                take connections and never say a word
# Without --cert and --auth it is a plain server of a local network: no TLS, no login.
import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult

arg = argparse.ArgumentParser()
arg.add_argument("--cartella", required=True)
arg.add_argument("--cert")
arg.add_argument("--key")
arg.add_argument("--auth", action="store_true")
arg.add_argument("--rifiuta-login", action="store_true")
arg.add_argument("--rifiuta")
arg.add_argument("--muto", action="store_true")
opz = arg.parse_args()


class Raccoglitore:
    def __init__(self):
        self.numero = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if opz.rifiuta and opz.rifiuta in address:
            return "550 5.1.1 Destinatario sconosciuto"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        grezzo = envelope.original_content or envelope.content
        msg = email.message_from_bytes(grezzo, policy=email.policy.default)
        corpo = msg.get_body(preferencelist=("plain",))
        testo = corpo.get_content() if corpo is not None else ""
        allegati = []
        for parte in msg.iter_attachments():
            allegati.append({"nome": parte.get_filename(), "tipo": parte.get_content_type(),
                             "dati": parte.get_payload(decode=True).hex()})
        login = session.auth_data
        # Every part's header lines as they came (name, raw value), to find a forged one.
        parti = [{"tipo": p.get_content_type(), "intestazioni": [[k, str(v)] for k, v in p.raw_items()]}
                 for p in msg.walk()]
        record = {
            "mittente": envelope.mail_from,
            "destinatari": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "utente": login.login.decode("utf-8") if login else None,
            "password": login.password.decode("utf-8") if login else None,
            "da": str(msg["from"]),
            "a": str(msg["to"]),
            "oggetto": str(msg["subject"]),
            "testo": testo.replace("\r\n", "\n"),
            "allegati": allegati,
            "parti": parti,
        }
        self.numero += 1
        nome = os.path.join(opz.cartella, "%03d.json" % self.numero)
        with open(nome + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(nome + ".tmp", nome)
        return "250 OK"


def autentica(server, session, envelope, mechanism, auth_data):
    if opz.rifiuta_login:
        return AuthResult(success=False, handled=False)
    return AuthResult(success=True, auth_data=auth_data)


class Muto(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport = transport


async def principale():
    contesto = None
    if opz.cert:
        contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contesto.load_cert_chain(opz.cert, opz.key)
    gestore = Raccoglitore()

    def fabbrica():
        if opz.muto:
            return Muto()
        # AUTH is advertised, over plain connections too, only by a server that asks for it.
        chiede = opz.auth or opz.rifiuta_login
        return SMTP(gestore, hostname="localhost", tls_context=contesto, require_starttls=False,
                    authenticator=autentica if chiede else None, auth_require_tls=not chiede)

    server = await asyncio.get_running_loop().create_server(fabbrica, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
asyncio.run(principale())
