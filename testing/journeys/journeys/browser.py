#!/usr/bin/python3
"""The desktop's web browser in a journey's session (its xdg-open): opens the
address the app hands it, and on the cloud service's sign-in page types the
e-mail address and password of the person at the keyboard (the file named
by --person), then follows the provider back to the app's loopback address.
Like a private window, it keeps no cookies from one address to the next.

    browser.py --person person.json --log browser.log ADDRESS
"""

import argparse
import html
import http.cookiejar
import json
import os
import re
import sys
import urllib.parse
import urllib.request

SECONDS = 30
FORM = re.compile(r'<form method="post" action="([^"]+)"')
HIDDEN = re.compile(r'<input type="hidden" name="([^"]+)" value="([^"]*)"')


def visit(opener, address, fields=None):
    data = urllib.parse.urlencode(fields).encode() if fields is not None else None
    with opener.open(urllib.request.Request(address, data=data), timeout=SECONDS) as answer:
        return answer.geturl(), answer.read().decode(errors="replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--person", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("address")
    options = parser.parse_args()
    with open(options.log, "a", encoding="utf-8") as log:
        log.write(f"open {options.address.split('?')[0]}\n")
        if urllib.parse.urlsplit(options.address).scheme not in ("http", "https"):
            return 0
        # Nobody to sign in (no cloud service), or a page that does not answer: the address alone is noted.
        if not os.path.exists(options.person):
            return 0
        with open(options.person, encoding="utf-8") as file:
            person = json.load(file)
        opener = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
        try:
            where, page = visit(opener, options.address)
        except OSError as error:
            log.write(f"could not reach it: {error}\n")
            return 0
        # The sign-in page, a registration page, or a page that posts itself; at most a few.
        for _ in range(5):
            actions = [html.unescape(action) for action in FORM.findall(page)]
            signs_in = [a for a in actions if a.endswith("/login") or a.endswith("/register")]
            if signs_in:
                fields = {"email": person["email"], "password": person["password"]}
                if signs_in[0].endswith("/register"):
                    fields["given_name"] = person["email"].split("@")[0]
                log.write(f"sign in as {person['email']}\n")
                where, page = visit(opener, urllib.parse.urljoin(where, signs_in[0]), fields)
            elif "forms[0].submit()" in page and actions:
                fields = {name: html.unescape(value) for name, value in HIDDEN.findall(page)}
                where, page = visit(opener, urllib.parse.urljoin(where, actions[0]), fields)
            else:
                break
        log.write(f"ended at {where.split('?')[0]}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
