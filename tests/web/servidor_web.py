#!/usr/bin/env python3
"""Web server of the tests: HTTP and HTTPS on 127.0.0.1, ports chosen by the system.

Prints {"http": port, "https": port} on its first line. Then reads one JSON command a line
on stdin and answers one JSON line on stdout:
  {"cmd": "responde", "caminho": "/x", "respostas": [answer, ...]}  answers in turn, the last
                                                                     one repeated
  {"cmd": "pedidos"}   the requests received so far
  {"cmd": "limpa"}     forgets them
An answer: status, corpo (text) or arquivo (a file sent in pieces), tipo (content type),
cabecalhos, espera (seconds before answering), pausa (seconds of silence after the first
bytes of the body), corte (bytes sent before the connection is cut), bps (bytes a second),
redireciona (address for a 302). Unknown paths get an HTML 404. Ends when stdin closes.
"""
import argparse
import json
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

respostas = {}
pedidos = []
trava = threading.Lock()
PEDACO = 64 * 1024


class Tratador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave at once: no 40 ms wait for a delayed acknowledgement.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def trata(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho else b""
        caminho = self.path
        with trava:
            pedidos.append({
                "metodo": self.command,
                "caminho": caminho,
                "cabecalhos": {k.lower(): v for k, v in self.headers.items()},
                "corpo": corpo.decode("utf-8", "replace"),
                "https": isinstance(self.connection, ssl.SSLSocket),
                "hora": time.time(),
            })
            lista = respostas.get(caminho.split("?")[0])
            r = None
            if lista:
                r = lista.pop(0) if len(lista) > 1 else lista[0]
        if r is None:
            r = {"status": 404, "tipo": "text/html",
                 "corpo": "<html><body><h1>404 Not Found</h1></body></html>"}
        try:
            self.responde(r)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def responde(self, r):
        time.sleep(r.get("espera", 0))
        if "redireciona" in r:
            self.send_response(r.get("status", 302))
            self.send_header("Location", r["redireciona"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if "arquivo" in r:
            with open(r["arquivo"], "rb") as f:
                f.seek(0, 2)
                total = f.tell()
        else:
            dados = r.get("corpo", "").encode("utf-8")
            total = len(dados)
        self.send_response(r.get("status", 200))
        self.send_header("Content-Type", r.get("tipo", "application/json"))
        self.send_header("Content-Length", str(total))
        for k, v in r.get("cabecalhos", {}).items():
            self.send_header(k, v)
        self.end_headers()
        limite = r.get("corte", total)
        bps = r.get("bps", 0)
        pausa = r.get("pausa", 0)
        enviado = 0
        f = open(r["arquivo"], "rb") if "arquivo" in r else None
        try:
            while enviado < min(total, limite):
                n = min(PEDACO, limite - enviado)
                if bps:
                    n = min(n, max(1, bps // 10))
                pedaco = f.read(n) if f else dados[enviado:enviado + n]
                self.wfile.write(pedaco)
                self.wfile.flush()
                enviado += len(pedaco)
                if pausa:
                    time.sleep(pausa)
                    pausa = 0
                if bps:
                    time.sleep(len(pedaco) / bps)
        finally:
            if f:
                f.close()
        if limite < total:
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = trata


class Servidor(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cert")
    ap.add_argument("--chave")
    a = ap.parse_args()
    http = Servidor(("127.0.0.1", 0), Tratador)
    portas = {"http": http.server_address[1], "https": 0}
    servidores = [http]
    if a.cert:
        https = Servidor(("127.0.0.1", 0), Tratador)
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.chave)
        https.socket = ctx.wrap_socket(https.socket, server_side=True)
        portas["https"] = https.server_address[1]
        servidores.append(https)
    for s in servidores:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print(json.dumps(portas), flush=True)
    for linha in sys.stdin:
        c = json.loads(linha)
        with trava:
            if c["cmd"] == "responde":
                respostas[c["caminho"]] = list(c["respostas"])
                saida = {"ok": True}
            elif c["cmd"] == "pedidos":
                saida = {"pedidos": pedidos}
            else:
                pedidos.clear()
                saida = {"ok": True}
        print(json.dumps(saida), flush=True)


if __name__ == "__main__":
    main()
