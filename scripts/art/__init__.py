"""Readers of the picture sources and writers of Windows' picture formats, for scripts/make-art."""
