# shellcheck shell=bash
# The Debian packages that the scripts need, and how the missing ones get installed.
# shellcheck disable=SC2034  # the lists are read by the scripts that source this file

build_packages=(g++ cmake ninja-build libtomlplusplus-dev libssl-dev)

# What the sandbox runs on: the two real children, a mail server, and the makers of its fixtures.
sandbox_packages=(goaccess tar gzip openssl python3 python3-aiosmtpd
    python3-cryptography libmaxmind-db-writer-perl)

# install_missing PACKAGE...: asks apt, through sudo unless we are root, only for what is missing.
install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)

    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq --no-install-recommends "${missing[@]}"
}
