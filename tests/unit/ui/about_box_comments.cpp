// A library that only carries a version resource (about_box_comments.rc).
