"""The Net page."""

import os
import socket
from pathlib import Path

import pytest

from information_panel import NET, NO_INFO, broken, browse, page_text, prints, text_of

ECHO = "checkip.dyndns.org/"
MARKER = "/etc/default_gw"


def test_layout(box):
    prints(box, "ifconfig", "eth0  Link encap:Ethernet  HWaddr 00:11  \n          RX bytes:5 (5 B)  TX bytes:6 (6 B)\n")
    box.tool("ping", 'echo "PING $6\n\n--- $6 ping statistics ---\n$2 packets transmitted\nround-trip min = 1"')
    prints(box, "netstat", "tcp 0 0 a:1 ::ffff:192.168.1.20:80 ESTABLISHED 1234/enigma2\n"
                           "tcp 0 0 a:1 fe80::1:22 ESTABLISHED -\n"
                           "tcp 0 0 a:1 b:2 LISTEN 1/init\n"
                           "udp        0      0 a:1    b:2   ESTABLISHED\n"
                           "raw 0 0 ESTABLISHED\n")
    browser = browse(box, NET)
    assert page_text(browser).split("\n") == [
        "Host Name-> simbox :: MAC adress(LAN)->  00:11  ",
        "LAN connection (eth0)-> State-> ACTIVE",
        "        IP-> [192, 168, 1, 20] :: Mask-> [255, 255, 255, 0]",
        "        Gateway-> [192, 168, 1, 1] :: Dhcp-> yes",
        "        Primary DNS-> [127, 0, 0, 1] :: Secondary DNS-> [0, 0, 0, 0]",
        "        MAC adress(eth0)->  00:11  ",
        "Stats:",
        "     Received bytes:5 (5 B)  Transmited bytes:6 (6 B)",
        "Internet Conection TEST:",
        " PING one.one.one.one",
        "1 packets transmitted",
        " min = 1",
        "Public IP: 203.0.113.254",
        "WLAN connection (wlan0)-> State-> Inactive",
        "",
        "Active connections (3):",
        "1) tcp :: 192.168.1.20 :: enigma2",
        "2) tcp :: fe80::1:22 :: -",
        "3) udp :: a:1 :: b:2 :: ",
        "",
    ]
    for key, requests in [("yellow", 3), ("ok", 1)]:
        box.press(key)
        assert f"\n{requests} packets transmitted" in page_text(browser)


def test_lists_a_real_connection(box):
    with socket.create_server(("127.0.0.1", 0)) as server, socket.create_connection(server.getsockname()):
        assert "Active connections (2):\n1) tcp :: 127.0.0.1 :: " in text_of(box, NET)


def test_public_address(box):
    browser = browse(box, NET)
    for page, fault, expected in [
        ("<body>IP: 10.0.0.10 </body>", None, "10.0.0.10"),
        ("<body>Your IP: 1.2.3.4</body>", None, "Your IP: 1.2.3.4"),
        ("<body>no colon in here</body>", None, NO_INFO),
        ("IP: 203.0.113.254", None, NO_INFO),
        (b"<body>\xff: 203.0.113.254</body>", None, NO_INFO),
        ("<body>IP: 203.0.113.254</body>" + " " * 14, "cut", NO_INFO),
    ]:
        box.internet.serve(ECHO, page, fault=fault)
        assert f"\nPublic IP: {expected}\n" in browser.infored()


def test_a_trickling_echo_service_is_given_up(box):
    box.internet.serve(ECHO, "<body>IP: 203.0.113.254</body>" + " " * 200, fault="drip")
    assert f"\nPublic IP: {NO_INFO}\n" in text_of(box, NET)


def test_offline_no_address_is_asked_for(box):
    box.internet.set_online(False)
    assert "Internet Conection TEST:\n Internet conection not avaiable\nWLAN" in text_of(box, NET)
    assert box.internet.requests() == []


class Unreadable:
    def __str__(self):
        raise OSError("out of order")

    __bool__ = __repr__ = __str__


@pytest.mark.parametrize("line, spoil", [
    (1, lambda box: box.hardware.adapters["eth0"].update(netmask=Unreadable())),
    (2, lambda box: box.hardware.adapters["eth0"].update(dhcp=Unreadable())),
    (3, lambda box: setattr(box.load("Components.Network").iNetwork, "loadNameserverConfig", broken)),
    (3, lambda box: setattr(box.load("Components.Network").iNetwork, "getNameserverList", lambda: [Unreadable()])),
])
def test_a_setting_that_cannot_be_read_costs_only_its_line(box, line, spoil):
    prints(box, "ifconfig", "eth0  HWaddr 00:11\n  RX bytes:5 (5 B)\n")
    prints(box, "ping", "1 packets transmitted, 1 packets received\n")
    browser = browse(box, NET)
    expected = browser.infored().split("\n")
    expected[line] = f"        {NO_INFO}"
    spoil(box)
    assert browser.infored().split("\n") == expected


def test_an_adapter_whose_state_cannot_be_read_costs_only_its_own_lines(box):
    network = box.load("Components.Network").iNetwork
    attribute = network.getAdapterAttribute
    network.getAdapterAttribute = lambda interface, name: (
        broken() if (interface, name) == ("eth0", "up") else attribute(interface, name))
    browser = browse(box, NET)
    assert browser.infored() == f"(eth0)-> {NO_INFO}\nWLAN connection (wlan0)-> State-> Inactive\n"
    network.getAdapterAttribute = attribute
    network.getFriendlyAdapterName = broken
    block = browser.infored()
    assert block.startswith(f"(eth0)-> {NO_INFO}\n        IP-> [192, 168, 1, 20] :: ")
    assert block.endswith(f"\n(wlan0)-> {NO_INFO}\n")


@pytest.mark.parametrize("adapters, marker, marked, kept", [
    (2, "eth0", True, True), (2, "eth0\n", False, True), (1, "eth0", False, False), (0, "eth0", False, True)])
def test_default_interface(box, adapters, marker, marked, kept):
    box.hardware.adapters = {name: {"up": 1} for name in ("eth0", "eth1")[:adapters]}
    box.write(MARKER, marker)
    text = text_of(box, NET)
    assert ("(eth0)-> DefaultState-> Inactive\n" in text, os.path.exists(MARKER)) == (marked, kept)
    assert ("\n\nNo net adapters configured\nActive" in text) == (adapters == 0)


def test_an_interface_name_is_one_argument_whatever_it_holds(box):
    name = "a' | touch /tmp/owned | b \""
    box.hardware.adapters[name] = box.hardware.adapters["eth0"]
    box.tool("ifconfig", 'echo "$#:$1" >>/tmp/arguments')
    block = browse(box, NET).infored()
    assert f"1:{name}\n" in Path("/tmp/arguments").read_text() and not os.path.exists("/tmp/owned")
    assert block.startswith("\nLAN") and block.count("[0, 0, 0, 0]\n\nStats:\n \nInternet") == 2
