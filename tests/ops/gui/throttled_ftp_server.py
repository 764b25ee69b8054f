# A pyftpdlib server whose data connections move 4 MiB a second, so that a
# job lasts long enough to be looked at. Prints its port, then serves.
# Usage: throttled_ftp_server.py ROOT USER PASSWORD
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
ThrottledDTPHandler.read_limit = 4 * 1024 * 1024
ThrottledDTPHandler.write_limit = 4 * 1024 * 1024
FTPHandler.authorizer = authorizer
FTPHandler.dtp_handler = ThrottledDTPHandler
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
