"""Shared parts of the string checkers: the loader's table rules and the emblem lists."""
