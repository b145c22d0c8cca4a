#!/usr/bin/python3
# Another program's end of an X drag and drop, for the end-to-end tests.
#   xdnd_peer.py target OUT_FILE [--at X,Y]
#     takes text/uri-list drops; each drop rewrites OUT_FILE with the action
#     (copy, move or link) on its first line, then the addresses as received.
#   xdnd_peer.py source ACTION PATH... [--at X,Y]
#     offers PATHs as file:// addresses with ACTION only; an argument that
#     already has a scheme (http://x/y) is offered as it is. Prints
#     "done ACTION" when a drag ends ("done none" when nothing took it).
# Both print "ready" once their window shows. The python3 of Debian's
# python3-gi and gir1.2-gtk-3.0 is named, not the one first on PATH.
import os
import re
import sys
from urllib.parse import quote_from_bytes

import gi

# GTK would read the arguments as UTF-8, and names need not be.
ARGS, sys.argv = sys.argv[1:], sys.argv[:1]
gi.require_version('Gtk', '3.0')
gi.require_version('Gdk', '3.0')
from gi.repository import Gdk, Gtk  # noqa: E402

URI_LIST = 'text/uri-list'
ACTIONS = {'copy': Gdk.DragAction.COPY, 'move': Gdk.DragAction.MOVE,
           'link': Gdk.DragAction.LINK}


def action_name(action):
    for name, value in ACTIONS.items():
        if action == value:
            return name
    return 'none'


def say(line):
    print(line, flush=True)


def address(arg):
    # A scheme is kept as given so that a test can offer any address.
    if re.match(r'[A-Za-z][A-Za-z0-9+.-]*:', arg) and not arg.startswith('/'):
        return os.fsencode(arg)
    path = os.fsencode(arg)
    if not path.startswith(b'/'):
        path = os.path.join(os.getcwdb(), path)
    return b'file://' + quote_from_bytes(path, safe='/').encode('ascii')


def window(title, at):
    win = Gtk.Window(title=title)
    win.set_default_size(300, 200)
    win.move(*at)
    win.connect('destroy', Gtk.main_quit)
    win.connect('map-event', lambda *_: say('ready'))
    return win


def target(out, at):
    win = window('xdnd peer target', at)
    # No defaults: the test wants the action the source suggested, as is.
    win.drag_dest_set(0, [Gtk.TargetEntry.new(URI_LIST, 0, 0)],
                      Gdk.DragAction.COPY | Gdk.DragAction.MOVE
                      | Gdk.DragAction.LINK)

    def motion(widget, context, x, y, time):
        if widget.drag_dest_find_target(context, None).name() != URI_LIST:
            Gdk.drag_status(context, 0, time)
            return False
        Gdk.drag_status(context, context.get_suggested_action(), time)
        return True

    def drop(widget, context, x, y, time):
        widget.drag_get_data(context, Gdk.Atom.intern(URI_LIST, False), time)
        return True

    def received(widget, context, x, y, data, info, time):
        raw = data.get_data() or b''
        lines = [action_name(context.get_selected_action()).encode()]
        # Only CRLF ends an address, so a bare LF from the source shows up.
        lines += [uri for uri in raw.split(b'\r\n') if uri]
        with open(out + '.part', 'wb') as f:
            f.write(b''.join(line + b'\n' for line in lines))
        os.replace(out + '.part', out)
        Gtk.drag_finish(context, True, False, time)

    win.connect('drag-motion', motion)
    win.connect('drag-drop', drop)
    win.connect('drag-data-received', received)
    win.show_all()


def source(action, args, at):
    win = window('xdnd peer source', at)
    box = Gtk.EventBox()
    label = Gtk.Label()
    label.set_markup('<span size="xx-large">drag me</span>')
    box.add(label)
    win.add(box)
    uris = b''.join(address(arg) + b'\r\n' for arg in args)
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK,
                        [Gtk.TargetEntry.new(URI_LIST, 0, 0)], ACTIONS[action])
    failed = []

    def fail(widget, context, result):
        # Handled here: no snap-back animation to hold up drag-end.
        failed.append(result)
        return True

    def get(widget, context, data, info, time):
        data.set(Gdk.Atom.intern(URI_LIST, False), 8, uris)

    def end(widget, context):
        say('done ' + ('none' if failed else
                       action_name(context.get_selected_action())))
        failed.clear()

    box.connect('drag-data-get', get)
    box.connect('drag-failed', fail)
    box.connect('drag-end', end)
    win.show_all()


def main(argv):
    at = (600, 100)
    if '--at' in argv:
        i = argv.index('--at')
        at = tuple(int(n) for n in argv[i + 1].split(','))
        del argv[i:i + 2]
    if len(argv) == 2 and argv[0] == 'target':
        target(argv[1], at)
    elif len(argv) >= 3 and argv[0] == 'source' and argv[1] in ACTIONS:
        source(argv[1], argv[2:], at)
    else:
        sys.exit('usage: xdnd_peer.py target OUT_FILE [--at X,Y]\n'
                 '       xdnd_peer.py source copy|move|link PATH...'
                 ' [--at X,Y]')
    Gtk.main()


if __name__ == '__main__':
    main(ARGS)
