"""A user's profile in a folder of its own: home, the desktop's folders, settings."""

import json
import os

# Where the app keeps what it reads at start-up, under the desktop's folders.
APP_FOLDER = os.path.join("Kestrova", "Kestrova")
SETTINGS_FILE = "settings.json"
SETTING_PREFIX = "KestrovaPDF"


class Profile:
    """An empty profile: nothing of the machine's user is seen by the app."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        self.config = os.path.join(root, "config")
        self.data = os.path.join(root, "data")
        self.cache = os.path.join(root, "cache")
        self.runtime = os.path.join(root, "runtime")
        for folder in (self.home, self.config, self.data, self.cache, self.runtime):
            # The runtime folder must be the user's alone, as the desktop makes it.
            os.makedirs(folder, mode=0o700, exist_ok=True)

    def environment(self):
        return {
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": self.data,
            "XDG_CACHE_HOME": self.cache,
            "XDG_RUNTIME_DIR": self.runtime,
        }

    @property
    def log_folder(self):
        """The app's own logs (its log files and crash reports)."""
        return os.path.join(self.data, APP_FOLDER, "v2", "Logs")

    def settings_path(self, store):
        """The settings file of a store: "local" (this machine) or "roaming" (the user's)."""
        base = {"local": self.data, "roaming": self.config}[store]
        return os.path.join(base, APP_FOLDER, SETTINGS_FILE)

    def read_setting(self, name, store):
        """A setting's value as the app last wrote it, or None."""
        try:
            with open(self.settings_path(store), encoding="utf-8") as file:
                entry = json.load(file).get(SETTING_PREFIX + name)
        except (OSError, ValueError):
            return None
        return entry.get("value") if isinstance(entry, dict) else None

    def write_setting(self, name, value, store, kind=None):
        """Sets one setting in the file the app's own start reads, as a user's
        earlier run would have left it. kind is the file's type tag ("bool",
        "int32", "uint32", "string", ...); a bool or a str needs none."""
        if kind is None:
            if isinstance(value, bool):
                kind = "bool"
            elif isinstance(value, str):
                kind = "string"
            else:
                raise ValueError(f"the setting {name} needs its type tag")
        path = self.settings_path(store)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, encoding="utf-8") as file:
                settings = json.load(file)
        except FileNotFoundError:
            settings = {}
        settings[SETTING_PREFIX + name] = {"type": kind, "value": value}
        temporary = path + ".journey"
        with open(temporary, "w", encoding="utf-8") as file:
            json.dump(settings, file, indent=1)
        os.replace(temporary, path)
