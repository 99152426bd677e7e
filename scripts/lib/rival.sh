#!/bin/sh
# What a user would write instead of installing tallyhawk, for the benchmark to compare with.
#
#   rival.sh curl|msmtp|none HOST PORT SENDER PASSWORD SITE...
set -eu
mailer=$1 host=$2 port=$3 sender=$4 password=$5
shift 5
reports=$HOME/.tallyhawk/reports
recipient=ann@example.com

compose() {
    printf 'From: %s\nSubject: Report for %s\nMIME-Version: 1.0\n' "$sender" "$1"
    printf 'Content-Type: multipart/mixed; boundary="=_"\n\n--=_\n\nPlease see attached.\n--=_\n'
    printf 'Content-Type: application/gzip; name="%s-report.tar.gz"\n' "$1"
    printf 'Content-Transfer-Encoding: base64\n\n'
    base64 "$reports/$1-report.tar.gz"
    printf -- '--=_--\n'
}

mkdir -p "$reports"
for site; do
    goaccess access.log -o "$reports/$site-report.html" \
        --geoip-database=/var/www/goaccess-geolite2-city.mmdb
    tar -zcf "$reports/$site-report.tar.gz" -C "$reports" "$site-report.html"
    case $mailer in
    curl)
        compose "$site" | curl -sS --ssl-reqd --crlf "smtp://$host:$port" -u "$sender:$password" \
            --mail-from "$sender" --mail-rcpt "$recipient" -T -
        ;;
    msmtp)
        compose "$site" | msmtp --host="$host" --port="$port" --tls=on --auth=login \
            --user="$sender" --passwordeval="echo '$password'" --from="$sender" "$recipient"
        ;;
    esac
done
