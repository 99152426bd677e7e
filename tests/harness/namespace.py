"""Private user, mount and network namespaces: the program uses its real paths, and the host's
files and network stay out of reach."""

import contextlib
import ctypes
import fcntl
import os
import socket
import struct
from pathlib import Path

CLONE_NEWNS, CLONE_NEWUSER, CLONE_NEWNET = 0x20000, 0x10000000, 0x40000000
MS_BIND, MS_REC = 0x1000, 0x4000
SIOCSIFFLAGS, IFF_UP = 0x8914, 1

# Names are resolved from this list alone. Nothing listens on 127.0.0.2.
HOSTS = """\
127.0.0.1 localhost mail.example.com
127.0.0.2 two.example.com
127.0.0.1 two.example.com
"""

_libc = ctypes.CDLL(None, use_errno=True)


def _check(result, what):
    if result != 0:
        number = ctypes.get_errno()
        raise OSError(number, f"cannot {what}: {os.strerror(number)}")


def _mount(source, target, kind=None, flags=0):
    result = _libc.mount(os.fsencode(source), os.fsencode(target), kind, ctypes.c_ulong(flags), None)
    _check(result, f"mount {target}")


def _shadow(directory, hidden):
    """Covers the directory with a private one that shows all of its entries but the hidden."""
    original = os.open(directory, os.O_RDONLY)
    _mount("tmpfs", directory, b"tmpfs")
    for name in set(os.listdir(original)) - hidden:
        source, target = Path(f"/proc/self/fd/{original}", name), Path(directory, name)
        if source.is_symlink():
            target.symlink_to(source.readlink())
            continue
        if source.is_dir():
            target.mkdir()
        else:
            target.touch()
        _mount(source, target, flags=MS_BIND | MS_REC)
    os.close(original)


def _shadow_root(hidden):
    """A mount on the root is reached only through "/..", until it is made the new root."""
    working_directory = os.getcwd()
    _shadow("/..", hidden)
    os.chroot("/..")
    os.chdir(working_directory)


def enter():
    """Moves this process, which must not have started a thread, into the namespaces for good."""
    uid, gid = os.getuid(), os.getgid()
    _check(_libc.unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET), "create a user namespace")
    Path("/proc/self/setgroups").write_text("deny")
    Path("/proc/self/uid_map").write_text(f"0 {uid} 1")
    Path("/proc/self/gid_map").write_text(f"0 {gid} 1")
    with socket.socket() as any_socket:
        fcntl.ioctl(any_socket, SIOCSIFFLAGS, struct.pack("16sH22x", b"lo", IFF_UP))

    _shadow_root({".tallyhawk"})  # where a run without HOME writes
    _shadow("/etc", {"tallyhawk", "goaccess", "ssl", "hosts", "host.conf", "resolv.conf"})
    _shadow("/var", {"www", "log"})
    for directory in ["/etc/tallyhawk", "/etc/ssl/certs", "/var/www", "/var/log/nginx"]:
        os.makedirs(directory)
    Path("/etc/hosts").write_text(HOSTS)
    Path("/etc/host.conf").write_text("multi on\n")
    Path("/etc/ssl/openssl.cnf").touch()
    Path("/etc/ssl/cert.pem").symlink_to("certs/ca-certificates.crt")  # where musl's OpenSSL looks


@contextlib.contextmanager
def made_unusable(*paths):
    """For a while, the files can be neither loaded nor run."""
    with contextlib.ExitStack() as undo:
        for path in {os.path.realpath(path) for path in paths}:
            _mount("/dev/null", path, flags=MS_BIND)
            undo.callback(_libc.umount, os.fsencode(path))
        yield
