#!/bin/sh
# Remakes the TLS fixtures of the gateway tests, in this folder, valid from 2020 to 2075 (so a
# box whose clock runs behind still accepts them):
#   authority.pem            an authority
#   gateway.pem/.key         a certificate for IP 127.0.0.1 (and no name) signed by it
#   other-authority.pem      a second authority, which signed nothing here
#   selfsigned.pem/.key      a self-signed certificate naming no address
# The authorities' keys are thrown away: nothing needs to sign again without a full remake.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/openssl.cnf" <<CNF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca]
default_ca = fixtures
[fixtures]
database = $work/index.txt
serial = $work/serial
new_certs_dir = $work
default_md = sha256
policy = anything
unique_subject = no
email_in_dn = no
[anything]
commonName = supplied
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[gateway]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
authorityKeyIdentifier = keyid
[selfsigned]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
CNF
: > "$work/index.txt"
echo 01 > "$work/serial"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1"; }
request() { openssl req -config "$work/openssl.cnf" -new -key "$1" -subj "$2" -out "$work/request.csr"; }
# sign <extensions> <output> <ca options...>
sign() {
    section=$1 out=$2
    shift 2
    openssl ca -batch -notext -config "$work/openssl.cnf" -startdate 20200101000000Z \
        -enddate 20751231000000Z -extensions "$section" -in "$work/request.csr" -out "$out" "$@"
}

key "$work/authority.key"
request "$work/authority.key" "/CN=LuBox test authority"
sign authority authority.pem -selfsign -keyfile "$work/authority.key"

key "$work/other-authority.key"
request "$work/other-authority.key" "/CN=LuBox other test authority"
sign authority other-authority.pem -selfsign -keyfile "$work/other-authority.key"

key gateway.key
request gateway.key "/CN=LuBox test gateway"
sign gateway gateway.pem -cert authority.pem -keyfile "$work/authority.key"

key selfsigned.key
request selfsigned.key "/CN=LuBox self-signed gateway"
sign selfsigned selfsigned.pem -selfsign -keyfile selfsigned.key
