#!/usr/bin/env bash
# Makes the TLS material of the remote-control endpoint's tests into the folder given: a test
# authority, a certificate it signs for 127.0.0.1 and localhost, one it signs for another host,
# and a second authority with its own certificate for 127.0.0.1. Run at configure time.
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"
[ -f done ] && exit 0
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
authority() { # name
    openssl req -x509 "${curve[@]}" -keyout "$1.key" -out "$1.pem" -days 3650 -subj "/CN=LuBox test $1" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}
leaf() { # name authority subjectAltName
    openssl req "${curve[@]}" -keyout "$1.key" -out "$1.csr" -subj "/CN=$1" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
        "$3" > "$1.ext"
    openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 3650 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
    rm -f "$1.csr" "$1.ext"
}
authority ca
authority otherca
leaf server ca "IP:127.0.0.1,DNS:localhost"
leaf otherhost ca "DNS:other.example"
leaf otherca-server otherca "IP:127.0.0.1,DNS:localhost"
touch done
