#!/usr/bin/python3
"""The maker's services as the clipboard end-to-end test and benchmark need them, on 127.0.0.1.

    service_server.py ANSWERS.json PORT_FILE REQUEST_LOG

ANSWERS.json: {"orderid": {order id: items XML}, "mis": {"Part1|Part2": material number},
"backend": {product key: part number}}. The port is written to PORT_FILE once the server
listens; every request is appended to REQUEST_LOG as one line "path<TAB>body" (line breaks of
the body as spaces).
"""
import json
import re
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

answers = json.load(open(sys.argv[1], encoding="utf-8"))
log_path = sys.argv[3]


def tag(xml, name):
    found = re.search(r"<%s>(.*?)</%s>" % (name, name), xml, re.S)
    return found.group(1) if found else ""


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, body, content_type):
        data = body.encode("utf-8")
        self.send_response(200, "OK")
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def record(self, body):
        with open(log_path, "a", encoding="utf-8") as log:
            log.write("%s\t%s\n" % (self.path, " ".join(body.split())))

    def do_GET(self):
        self.record("")
        url = urlparse(self.path)
        if url.path.endswith("/partsLegacyXml"):
            key = parse_qs(url.query).get("item1", [""])[0]
            part = answers.get("backend", {}).get(key)
            if part:
                return self.answer(
                    '<xKXB:Document><xKXB:ApplicationParameter><xKXBDocument><xKXBDataset Name="Parts">'
                    '<DATAPACKET><ROWDATA><ROW PARTNO_="%s"/></ROWDATA></DATAPACKET></xKXBDataset>'
                    '<Main_InputProductKey Value="%s"/><Main_Input2ProductKey Value=""/></xKXBDocument>'
                    "</xKXB:ApplicationParameter></xKXB:Document>" % (part, part), "text/xml")
        self.send_response(404, "Not Found")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8", "replace")
        self.record(body)
        if self.path.endswith("/XML4OID"):
            items = answers.get("orderid", {}).get(json.loads(body or "{}").get("orderid", ""))
            status = "TRUE" if items else "FALSE"
            return self.answer(json.dumps({"STATUS": status, "ITEMSXML": items or "", "MESSAGES": []}),
                               "application/json")
        if self.path.endswith("/materialinfo"):
            codes = tag(body, "Part1") + "|" + tag(body, "Part2")
            part = answers.get("mis", {}).get(codes)
            if part:
                return self.answer("<Envelope><Response><Optimal>%s</Optimal><Variant></Variant><Part1>%s</Part1>"
                                   "<Part2>%s</Part2></Response></Envelope>"
                                   % (part, tag(body, "Part1"), tag(body, "Part2")), "application/xml")
            return self.answer("<Answer>ERROR</Answer>", "application/xml")
        self.answer("", "text/plain")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[2], "w", encoding="utf-8") as port_file:
    port_file.write(str(server.server_address[1]))
server.serve_forever()
