#ifdef GL_ES
precision mediump float;
varying lowp vec4 v_color;
#else
varying vec4 v_color;
#endif
uniform vec4 u_anim;
void main()
{
    gl_FragColor = v_color * vec4(u_anim.y - 1.0, u_anim.z - 1.0, fract(u_anim.x), 1.0);
}
