"""Installs the icon set that the art is baked from, with npm. When npm fails, says what it said and what to do, since
the build would otherwise report only the missing file."""

import shutil
import subprocess
import sys

ADVICE = {
    "certificate": "npm refused the registry's certificate. If a proxy or firewall re-signs connections, point npm at "
                   "its certificate authority: `npm config set cafile /path/to/ca.pem` (or set NODE_EXTRA_CA_CERTS).",
    "ENOTFOUND": "npm could not find the registry's host. Check the network, or name a reachable registry or proxy: "
                 "`npm config set registry URL`, `npm config set proxy URL`.",
    "ETIMEDOUT": "npm got no answer from the registry in time. Check the network or the proxy settings "
                 "(`npm config get proxy`), then build again.",
    "ECONNREFUSED": "The registry or proxy refused the connection. Check `npm config get registry` and "
                    "`npm config get proxy`, then build again.",
}
GENERAL_ADVICE = "Run `npm ci` in the source folder to see the whole story, mend what it names, then build again."


def main():
    npm = shutil.which("npm")
    if not npm:
        print("The icon set is installed with npm, which is not on the PATH: install Node.js and npm "
              "(see packages.txt), then build again.", file=sys.stderr)
        return 1
    done = subprocess.run([npm, "ci", "--no-audit", "--no-fund", "--loglevel=error"], capture_output=True, text=True)
    if done.returncode == 0:
        return 0
    said = (done.stderr or done.stdout).strip().splitlines()
    print("Installing the icon set with npm failed. npm said:", file=sys.stderr)
    # Its first lines say what went wrong, the last where the whole log is; a stack trace lies between.
    shown = said if len(said) <= 10 else said[:6] + ["..."] + said[-2:]
    for line in shown:
        print("  " + line, file=sys.stderr)
    text = "\n".join(said)
    advice = next((words for key, words in ADVICE.items() if key.lower() in text.lower()), GENERAL_ADVICE)
    print(advice, file=sys.stderr)
    return done.returncode


if __name__ == "__main__":
    sys.exit(main())
